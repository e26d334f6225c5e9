// The platform the window is shown on, chosen from the session's environment.

#include "DisplayChoice.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One run of ChooseDisplay: the environment it may read, whether Qt's Wayland platform counts as
// installed, and what the choice must report. Problem holds only a piece of the expected text,
// found with find, so the wording around it may change; an empty Problem means the choice must
// report none at all. ImagesOverConnection is expected true only where X is used and
// QT_XCB_NO_MITSHM is not set, as the first two cases show.
struct TCase {
    const char* Name;
    std::map<std::string, std::string> Environment;
    bool WaylandInstalled;
    std::optional<std::string> Platform;
    bool PositionKnown, UsesX;
    const char* Problem; // a part of it; "" for none
    bool Note;
    bool ImagesOverConnection;
};

// Each case is checked on every field of the choice, so a new field of TDisplayChoice needs a
// column here before it is tested.
TEST(DisplayChoice, XWaylandWhereOfferedNativeWaylandOnlyWithoutAndAReasonWithNeither)
{
    // The cases run from a plain X11 session through Wayland with and without XWayland and a
    // session with no display, to QT_QPA_PLATFORM set by hand (where the expected Platform is
    // nullopt) and the offscreen platform the tests themselves run on.
    const TCase cases[] = {
        {"an X11 session", {{"DISPLAY", ":0"}}, false, "xcb", true, true, "", false, true},
        {"an X11 session where the user keeps Qt off shared memory",
         {{"DISPLAY", ":0"}, {"QT_XCB_NO_MITSHM", "1"}}, false, "xcb", true, true, "", false, false},
        {"Wayland with XWayland and Qt's Wayland platform",
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, true, "xcb", true, true, "", false, true},
        {"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true, "wayland", false, false, "", true, false},
        {"Wayland without XWayland or Qt's platform", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, std::nullopt, true,
         false, "qt6-wayland", false, false},
        {"no display at all", {}, true, std::nullopt, true, false, "neither DISPLAY nor WAYLAND_DISPLAY is set", false,
         false},
        {"the user's own choice of Wayland", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, true, std::nullopt,
         false, false, "", true, false},
        {"the user's own choice of X", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}, false, std::nullopt, true,
         true, "", false, true},
        {"the user's own choice of X and of Qt off shared memory",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}, {"QT_XCB_NO_MITSHM", "1"}}, false, std::nullopt, true, true,
         "", false, false},
        {"the user's own choice of X without a display", {{"QT_QPA_PLATFORM", "xcb"}}, true, std::nullopt, true, true,
         "DISPLAY is not set", false, true},
        {"offscreen, as tests run", {{"QT_QPA_PLATFORM", "offscreen"}}, false, std::nullopt, true, false, "", false,
         false},
    };
    // ChooseDisplay reads variables only through the lambda it is given, so each case sees exactly
    // the names in its map and nothing of the real process environment.
    for (const TCase& c : cases) {
        const TDisplayChoice choice = ChooseDisplay(
            [&c](const char* name) -> std::optional<std::string> {
                const auto it = c.Environment.find(name);
                // A name not in the map gives nullopt rather than an empty string, the way an
                // unset variable is reported.
                return it == c.Environment.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            c.WaylandInstalled);
        EXPECT_EQ(choice.Platform, c.Platform) << c.Name;
        EXPECT_EQ(choice.PositionKnown, c.PositionKnown) << c.Name;
        EXPECT_EQ(choice.UsesX, c.UsesX) << c.Name;
        // *c.Problem is the string's first character: zero for "", so an empty expectation takes
        // the exact-empty branch.
        if (*c.Problem) {
            EXPECT_NE(choice.Problem.find(c.Problem), std::string::npos) << c.Name << ": " << choice.Problem;
        } else {
            EXPECT_EQ(choice.Problem, "") << c.Name;
        }
        // Only whether a note is given is compared, not its words.
        EXPECT_EQ(!choice.Note.empty(), c.Note) << c.Name;
        EXPECT_EQ(choice.ImagesOverConnection, c.ImagesOverConnection) << c.Name;
        // The problem text must fit on one line in every case, including those where it is empty.
        EXPECT_EQ(choice.Problem.find('\n'), std::string::npos) << "one line";
    }
}

// The Note is matched by two pieces: the reason must name QT_QPA_PLATFORM, and although DISPLAY is
// set, XWayland must not be mentioned at all.
TEST(DisplayChoice, WaylandAskedForByHandIsNotSaidToBeXWayland)
{
    // With QT_QPA_PLATFORM=wayland the note says why, and claims nothing of
    // an XWayland display that is not used.
    const TDisplayChoice asked = ChooseDisplay(
        [](const char* name) -> std::optional<std::string> {
            if (std::string_view(name) == "QT_QPA_PLATFORM") return "wayland";
            if (std::string_view(name) == "DISPLAY") return ":0";
            return std::nullopt;
        },
        true);
    EXPECT_NE(asked.Note.find("as QT_QPA_PLATFORM asks"), std::string::npos) << asked.Note;
    EXPECT_EQ(asked.Note.find("XWayland"), std::string::npos) << asked.Note;
}

} // namespace
