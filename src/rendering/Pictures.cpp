/*
 * Loads the SVG pictures compiled into the program's resources and renders them into pixmaps at
 * the application's device pixel ratio, so the pixmap has the asked logical size and sharp device
 * pixels. Every overload ends in Rendered; the one taking `words` first rewrites the texts of the
 * SVG source and falls back to the plain loader when the resource cannot be opened.
 */
#include "Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

QPixmap Picture(const QString& name, int size) { return Picture(name, QSize(size, size)); }

namespace {

QPixmap Rendered(QSvgRenderer& renderer, QSize size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // QSize times the ratio rounds each side, e.g. 16 at 1.5 gives 24 x 24 device pixels.
    QPixmap pixmap(size * ratio);
    // A picture that fails to load still comes out blank at the asked size.
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    // Set after painting, so the pixmap reports its size in logical units again: 24 / 1.5 = 16.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QPixmap Picture(const QString& name, QSize size)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    return Rendered(renderer, size);
}

QPixmap Picture(const QString& name, QSize size, const std::function<QString(const QString&)>& words)
{
    QFile file(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return Picture(name, size);
    QString svg = QString::fromUtf8(file.readAll());
    // Each <text>…</text>'s words, as plain text (the pictures' texts hold no markup).
    static const QRegularExpression text(QStringLiteral("(<text[^>]*>)([^<]*)(</text>)"));
    QString out;
    qsizetype last = 0;
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += svg.mid(last, m.capturedStart(2) - last);
        // Escaped so that a replacement holding < or & keeps the SVG well-formed.
        out += words(m.captured(2)).toHtmlEscaped();
        last = m.capturedEnd(2);
    }
    out += svg.mid(last);
    QSvgRenderer renderer(out.toUtf8());
    return Rendered(renderer, size);
}

const QStringList& ImageList1()
{
    static const QStringList names{"moon", "sun-white", "sun-yellow", "gear", "power", "menu-dots", "lightning"};
    return names;
}

const QStringList& ImageList2()
{
    static const QStringList names{"logo-light", "logo-dark", "logo-grey"};
    return names;
}
