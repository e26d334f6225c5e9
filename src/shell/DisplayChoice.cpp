/*
 * Picks the Qt platform for the window from environment variables, checked in a fixed order: an
 * explicit QT_QPA_PLATFORM first, then an X display, then a Wayland session, and otherwise it
 * reports a problem. ChooseDisplay reads the variables only through the function it is given, so
 * it keeps no state. The caller applies Platform, prints Problem or Note, and acts on UsesX and
 * ImagesOverConnection.
 */
#include "DisplayChoice.h"

#include "Texts.h"

namespace {

constexpr const char* WaylandNote = Tellvane::Tn(
    "running as a native Wayland client: the window cannot stay on top, is not placed at its stored position "
    "(nor is its position stored), and has a tray icon only where the desktop offers a tray; with XWayland "
    "(DISPLAY set) all of this works");
// The same, where QT_QPA_PLATFORM asked for it: whether XWayland is there is
// not known then, only that it is not used.
constexpr const char* AskedWaylandNote = Tellvane::Tn(
    "running as a native Wayland client, as QT_QPA_PLATFORM asks: the window cannot stay on top, is not placed at "
    "its stored position (nor is its position stored), and has a tray icon only where the desktop offers a tray");

} // namespace

TDisplayChoice ChooseDisplay(const std::function<std::optional<std::string>(const char*)>& environment,
                             bool waylandPlatformInstalled)
{
    TDisplayChoice choice;
    const std::optional<std::string> display = environment("DISPLAY");
    // An explicit platform returns early with Platform left empty, so the user's value is never
    // overwritten. A value that starts with neither "wayland" nor "xcb" gives the default choice,
    // with no note and no problem.
    if (const std::optional<std::string> asked = environment("QT_QPA_PLATFORM")) {
        // The user's choice stands.
        if (asked->starts_with("wayland")) {
            choice.Note = Tellvane::Tr(AskedWaylandNote);
            choice.PositionKnown = false;
        } else if (asked->starts_with("xcb")) {
            choice.UsesX = true;
            // Images go over the connection only when QT_XCB_NO_MITSHM is not already set, so a
            // value the user set stays in force.
            choice.ImagesOverConnection = !environment("QT_XCB_NO_MITSHM");
            if (!display)
                choice.Problem = Tellvane::Tr("no X display to show the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set");
        }
        return choice;
    }
    // DISPLAY is checked before WAYLAND_DISPLAY, so a Wayland session that offers XWayland runs on
    // xcb and keeps stay-on-top, position and tray.
    if (display) {
        choice.Platform = "xcb";
        choice.UsesX = true;
        choice.ImagesOverConnection = !environment("QT_XCB_NO_MITSHM");
        return choice;
    }
    if (environment("WAYLAND_DISPLAY")) {
        // With no DISPLAY and no Wayland platform there is nothing Qt could show the window on, so
        // this is a Problem rather than a Note.
        if (!waylandPlatformInstalled) {
            choice.Problem = Tellvane::Tr("this Wayland session offers no XWayland display (DISPLAY is not set) and Qt's "
                                          "Wayland platform is not installed (on Debian: qt6-wayland)");
            return choice;
        }
        choice.Platform = "wayland";
        choice.Note = Tellvane::Tr(WaylandNote);
        choice.PositionKnown = false;
        return choice;
    }
    choice.Problem = Tellvane::Tr("no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set "
                                  "(start it in a desktop session)");
    return choice;
}
