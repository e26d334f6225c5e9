#include "FormWidgets.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

TAutoLabel::TAutoLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAutoLabel::SetCaption(const QString& text)
{
    if (text == FCaption) return;
    FCaption = text;
    MeasureCaption();
    Present();
}

void TAutoLabel::MeasureCaption()
{
    // One measure for both: the whole pixels are the exact advance rounded,
    // as the integer metrics give them.
    FCaptionAdvance = QFontMetricsF(font()).horizontalAdvance(FCaption);
    FCaptionWidth = qRound(FCaptionAdvance);
}

void TAutoLabel::changeEvent(QEvent* event)
{
    // Another font measures every text anew.
    if (event->type() == QEvent::FontChange) {
        FSizings.clear();
        MeasureCaption();
    }
    QLabel::changeEvent(event);
}

void TAutoLabel::AnchorRight(int right)
{
    FRight = right;
    Present();
}

void TAutoLabel::SetRoom(int width)
{
    if (width == FRoom) return;
    FRoom = width;
    Present();
}

void TAutoLabel::KeepNumberWhole()
{
    if (FKeepNumber) return;
    FKeepNumber = true;
    Present();
}

namespace {

// Where the number of a reading starts: after its last ": "; -1 for none.
qsizetype NumberStart(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? -1 : colon + 2;
}

} // namespace

TAutoLabel::TSizedFor TAutoLabel::SizingOf(const QString& shown) const
{
    // A line's box reaches as far as its last glyph overhangs. A digit is its
    // own glyph, so a last digit's overhang is known from the digit alone;
    // another ending counts as the same only when its last three letters are
    // (the longest run the interface fonts join into one glyph).
    TSizedFor sizing{FCaptionAdvance, shown.isEmpty() ? QChar() : shown.front(), QString(), 0, FRoom};
    if (!shown.isEmpty()) {
        const QChar last = shown.back();
        const bool digit = last >= QLatin1Char('0') && last <= QLatin1Char('9');
        sizing.End = digit ? QString() : shown.right(3);
        sizing.EndBearing = digit ? QFontMetricsF(font()).rightBearing(last) : 0;
    }
    return sizing;
}

void TAutoLabel::Present()
{
    const bool cut = FRoom >= 0 && FCaptionWidth > FRoom;
    QString shown = FCaption;
    if (cut) {
        const qsizetype start = FKeepNumber ? NumberStart(FCaption) : -1;
        const QString number = start < 0 ? QString() : FCaption.mid(start - 2);
        const int nameRoom = FRoom - fontMetrics().horizontalAdvance(number);
        // The name gives way; where not even the number fits, the end is cut.
        if (start >= 0 && nameRoom >= fontMetrics().horizontalAdvance(QStringLiteral("…")))
            shown = fontMetrics().elidedText(FCaption.left(start - 2), Qt::ElideRight, nameRoom) + number;
        else
            shown = fontMetrics().elidedText(FCaption, Qt::ElideRight, FRoom);
    }
    setText(shown);
    // An uncut text exactly as wide as one the label was sized to needs the
    // same size: the label's size hint is its text's advance and height.
    const TSizedFor sizing = SizingOf(shown);
    const auto known = cut ? FSizings.end()
                           : std::find_if(FSizings.begin(), FSizings.end(), [&](const auto& s) { return s.first == sizing; });
    // A widget moved or resized, even to where it was, makes its window
    // gather the areas of its opaque children again before the next paint:
    // the label moves only when it must.
    if (known != FSizings.end()) {
        if (size() != known->second) resize(known->second);
    } else {
        adjustSize();
        if (FRoom >= 0 && width() > FRoom) resize(FRoom, height());
        if (!cut) {
            if (FSizings.size() == SizingsKept) FSizings.erase(FSizings.begin());
            FSizings.emplace_back(sizing, size());
        }
    }
    if (FRight >= 0 && x() != FRight - width()) move(FRight - width(), y());
    // A cut text is shown whole as the tooltip, which needs the mouse.
    const QString tip = cut ? FCaption : QString();
    if (toolTip() != tip) setToolTip(tip);
    setAttribute(Qt::WA_TransparentForMouseEvents, !cut);
}

TImageButton::TImageButton(QWidget* parent, const QString& hint) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
}

void TImageButton::SetPicture(const QPixmap& picture) { setPixmap(picture); }

void TImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
    QLabel::mouseReleaseEvent(event);
}

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // The area paints every pixel itself: no background fill, nothing to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::Present(QImage image)
{
    FImage = std::move(image);
    ++FPresents;
    // Painted with everything else that changed in this turn of the event
    // loop: one flush to the screen for all the areas of a hand-over.
    RequestPaint(rect());
}

void TPaintBox::RequestPaint(const QRect& area)
{
    if (FInPaint || !isVisible()) return;
    // The picture is new: the paint this asks for needs no OnPaint to draw it
    // again (40 times a second for the sound meter).
    FFresh = true;
    update(area);
}

void TPaintBox::PresentArea(const TPictureArea& area, const std::function<void(QImage&)>& redraw)
{
    // Only the rows the redraw changes are shown anew: a bar across the
    // area's width that grows by a pixel sends that row to the screen, not
    // the whole height of its columns.
    const int scale = std::max(1, int(std::lround(FImage.devicePixelRatio())));
    const int left = std::clamp(area.X1 * scale, 0, FImage.width());
    const int right = std::clamp(area.X2 * scale, left, FImage.width());
    const int first = std::clamp(area.Y1 * scale, 0, FImage.height());
    const int last = std::clamp(area.Y2 * scale, first, FImage.height());
    const std::size_t rowBytes = std::size_t(right - left) * std::size_t(FImage.depth() / 8);
    const int rows = last - first;
    const auto row = [&](const QImage& image, int y) {
        return image.constScanLine(first + y) + std::size_t(left) * std::size_t(image.depth() / 8);
    };
    // Grown only: a vector cut and grown again zeroes what it grows by, a
    // copy of the strip thrown away at once.
    if (FBefore.size() < rowBytes * std::size_t(rows)) FBefore.resize(rowBytes * std::size_t(rows));
    for (int y = 0; y < rows; ++y) std::memcpy(FBefore.data() + rowBytes * std::size_t(y), row(FImage, y), rowBytes);
    const QSize size = FImage.size();
    redraw(FImage);
    ++FPresents;
    if (FImage.size() != size) {
        RequestPaint(rect());
        return;
    }
    const auto changed = [&](int y) {
        return std::memcmp(FBefore.data() + rowBytes * std::size_t(y), row(FImage, y), rowBytes) != 0;
    };
    int top = 0;
    while (top < rows && !changed(top)) ++top;
    if (top == rows) return;
    int bottom = rows - 1;
    while (bottom > top && !changed(bottom)) --bottom;
    // The picture's rows as the area's: a partly changed one is shown whole.
    top += first;
    bottom += first;
    RequestPaint(QRect(area.X1, top / scale, area.X2 - area.X1, bottom / scale - top / scale + 1));
}

int TPaintBox::Scale() const { return PictureScale(devicePixelRatioF()); }

bool TPaintBox::PictureFits() const { return ::PictureFits(FImage, width(), height(), Scale()); }

bool TPaintBox::event(QEvent* event)
{
    // On a screen of another device pixel ratio the picture is drawn again at
    // once, at the new ratio (the paint finds that it no longer fits).
    if (event->type() == QEvent::ScreenChangeInternal) update();
    return QWidget::event(event);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    const bool fresh = std::exchange(FFresh, false) && PictureFits();
    if (OnPaint && !fresh) {
        FInPaint = true;
        struct TResetFlag {
            bool& Flag;
            ~TResetFlag() { Flag = false; }
        } reset{FInPaint};
        OnPaint(*this);
    }
    // A picture of the device pixel ratio rounded up is scaled down to the
    // screen's without smoothing (the painter's default): every device pixel
    // takes the colour of one pixel of the picture, so a line never blurs.
    QPainter painter(this);
    if (FImage.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(QPointF(0, 0), FImage);
}
