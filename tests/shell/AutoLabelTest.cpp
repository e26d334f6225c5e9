// A label as wide as its text, against a plain label sized to the same text.

#include "FormWidgets.h"
#include "InterfaceFont.h"

#include <QByteArray>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TStep {
    std::string Text;
    int Room;       // -1: no limit
    int FontPixels; // the interface font's size
    bool ResizedFromOutside = false; // another size given to the label just before
};

} // namespace

// After every change the label has the size of a plain label sized to the text
// it shows: a new text as wide as the one before (the clock's next second), a
// wider or narrower one, one cut to its room and then whole again, another
// room, another font, the seconds of a minute again (sizes the label has
// known), and one of them after the label was resized by someone else.
TEST(AutoLabel, HasTheSizeOfTheTextItShowsAfterEveryChange)
{
    QWidget parent;
    TAutoLabel label(&parent);
    QLabel reference(&parent);
    reference.setTextFormat(Qt::PlainText);
    // The run with QT_SCALE_FACTOR set has its labels on a screen of that ratio.
    if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty()) {
        ASSERT_EQ(label.devicePixelRatioF(), scale.toDouble());
    }
    std::vector<TStep> steps = {
        {"Time: 10:00:00", -1, 11},
        {"Time: 10:00:01", -1, 11},
        {"Time: 11:11:11", -1, 11},
        {"Time: 10:00:00 and a longer text", -1, 11},
        {"Time: 10:00:02", -1, 11},
        {"Time: 10:00:03 and a longer text", 60, 11},
        {"Time: 10:00:04 and a longer text", 60, 11},
        {"Time: 10:00:05", 200, 11},
        {"Time: 10:00:06", 200, 11},
        {"Time: 10:00:07", -1, 19},
        {"Time: 10:00:08", -1, 19},
        {"Time: 10:00:09", -1, 11},
        {"Wi", -1, 11},
        {"WW", -1, 11},
        {"", -1, 11},
    };
    // Every second of a minute, in both sizes: every digit ends the text once.
    for (int pixels : {11, 19})
        for (int s = 0; s < 60; ++s)
            steps.push_back({"Time: 12:34:" + std::string(s < 10 ? "0" : "") + std::to_string(s), -1, pixels});
    steps.push_back({"Time: 12:34:58", -1, 19, true});
    steps.push_back({"Time: 12:34:57", -1, 19, true});
    for (const TStep& step : steps) {
        const QString text = QString::fromStdString(step.Text);
        label.setFont(InterfaceFont(step.FontPixels));
        label.SetRoom(step.Room);
        if (step.ResizedFromOutside) label.resize(3, 3);
        label.SetCaption(text);
        reference.setFont(label.font());
        reference.setText(label.text());
        reference.adjustSize();
        const int width = step.Room >= 0 ? std::min(reference.width(), step.Room) : reference.width();
        EXPECT_EQ(label.size(), QSize(width, reference.height()))
            << step.Text << " in " << step.FontPixels << " px, room " << step.Room;
        EXPECT_EQ(label.CaptionWidth(), QFontMetrics(label.font()).horizontalAdvance(text))
            << step.Text;
        EXPECT_EQ(label.Elided(), label.text() != text);
        EXPECT_EQ(label.toolTip(), label.Elided() ? text : QString()) << step.Text;
    }
}
