// The pictures that show words (the settings dialog's pictures of a
// desktop's settings) draw them in the user's language: each text of the
// picture is replaced by what the translation gives for it.

#include "Pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

QImage Drawn(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(Pictures, WordsAreDrawnAsTheTranslationGivesThem)
{
    const QSize size(253, 91);
    const QImage plain = Drawn(Picture(QStringLiteral("transparency-switch"), size));
    std::set<QString> asked;
    const QImage same = Drawn(Picture(QStringLiteral("transparency-switch"), size, [&asked](const QString& words) {
        asked.insert(words);
        return words;
    }));
    EXPECT_EQ(same, plain) << "the words as they stand draw the picture as it is";
    EXPECT_EQ(asked, (std::set<QString>{"Desktop Effects", "Blur", "Blurs what lies behind windows", "On"}));
    const QImage translated = Drawn(Picture(QStringLiteral("transparency-switch"), size, [](const QString& words) {
        return words == "Blur" ? QStringLiteral("Unschärfe") : words;
    }));
    EXPECT_NE(translated, plain);
    // Words that look like markup are drawn as words, never read as the picture's own.
    const QImage marked = Drawn(Picture(QStringLiteral("transparency-switch"), size,
                                        [](const QString& words) { return words == "On" ? QStringLiteral("</text><x") : words; }));
    EXPECT_FALSE(marked.isNull());
    EXPECT_NE(marked, plain);
}

} // namespace
