#include "TaskbarEntry.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWidget>

void SetTaskbarEntryVisible(QWidget& window, bool visible)
{
    // Desktop task bars leave out tool windows (_NET_WM_WINDOW_TYPE_UTILITY).
    const bool hasEntry = !window.windowFlags().testFlag(Qt::Tool);
    if (hasEntry == visible) return;
    const bool wasVisible = window.isVisible();
    const QPoint position = window.pos();
    window.setWindowFlag(Qt::Tool, !visible);
    window.move(position);
    if (wasVisible) window.show();
}

bool SystemTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TrayIconPossible()
{
    // Qt's own tray icon for X11 waits for a tray to start; elsewhere only a
    // status-notifier host (what isSystemTrayAvailable finds) shows one.
    return QGuiApplication::platformName() == QLatin1String("xcb") || QSystemTrayIcon::isSystemTrayAvailable();
}
