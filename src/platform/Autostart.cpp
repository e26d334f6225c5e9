/*
 * Finds the user's autostart folder from XDG_CONFIG_HOME or HOME, and writes, reads back or
 * removes a desktop entry there that starts the given executable at login. The entry's Exec value
 * is built from the executable's path, quoted where needed and escaped for desktop entries.
 * AutostartEnabled counts the entry as on only when its Exec matches what AutostartExec would
 * write now, so an entry for another path reads as off. Writing goes through
 * ReplaceFileAtomically, so a reader never sees half an entry.
 */
#include "Autostart.h"

#include "AsciiText.h"
#include "ProfileFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Characters that make a desktop entry's Exec argument need quotes.
bool Reserved(char c)
{
    static constexpr std::string_view Chars = " \t\n\"'\\><~|&;$*?#()`";
    return Chars.find(c) != std::string_view::npos;
}

// The value of `key` in the [Desktop Entry] group, as written in the file.
std::optional<std::string> EntryValue(const std::string& text, std::string_view key)
{
    std::istringstream lines(text);
    std::string line;
    // Only keys between a "[Desktop Entry]" header and the next header count; names are compared
    // exactly, case included, and the first match wins, so "Exec=a" then "Exec=b" gives "a".
    bool inGroup = false;
    while (std::getline(lines, line)) {
        // Dropping a trailing CR lets files with CRLF line ends match "[Desktop Entry]" and keys
        // exactly.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inGroup) continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string name = line.substr(0, equals);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        if (name != key) continue;
        std::size_t start = equals + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        return line.substr(start);
    }
    return std::nullopt;
}

} // namespace

fs::path ConfigHome(const char* xdgConfigHome, const char* home)
{
    // An empty or relative XDG_CONFIG_HOME is skipped for HOME/.config; with neither set, the
    // empty path tells callers there is no folder.
    if (xdgConfigHome && *xdgConfigHome && fs::path(xdgConfigHome).is_absolute()) return fs::path(xdgConfigHome);
    if (home && *home) return fs::path(home) / ".config";
    return {};
}

fs::path ConfigHomeOfEnvironment() { return ConfigHome(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

fs::path AutostartFolder(const char* xdgConfigHome, const char* home)
{
    const fs::path config = ConfigHome(xdgConfigHome, home);
    // An empty result stays empty, so callers test for it instead of getting a relative
    // "autostart" path.
    return config.empty() ? config : config / "autostart";
}

fs::path AutostartFolderOfEnvironment() { return AutostartFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

namespace {

// A value as a desktop entry string: its own escapes.
std::string DesktopString(std::string_view text, bool fieldCodes)
{
    std::string value;
    for (char c : text) {
        if (c == '\\') value += "\\\\";
        else if (c == '%' && fieldCodes) value += "%%";
        else if (c == '\n') value += "\\n";
        else if (c == '\r') value += "\\r";
        else if (c == '\t') value += "\\t";
        else value += c;
    }
    return value;
}

} // namespace

std::string AutostartExec(const fs::path& executable)
{
    const std::string path = executable.string();
    std::string argument;
    bool quoted = false;
    // One reserved character quotes the whole path; "/opt/my app/tv" has a space and becomes
    // "\"/opt/my app/tv\"".
    for (char c : path) quoted = quoted || Reserved(c);
    if (quoted) {
        argument = "\"";
        for (char c : path) {
            // Escaping happens twice: a path "a\b" first becomes "a\\b" inside the quotes, then
            // DesktopString doubles each backslash again, so four backslashes are written.
            if (c == '"' || c == '`' || c == '$' || c == '\\') argument += '\\';
            argument += c;
        }
        argument += '"';
    } else {
        argument = path;
    }
    // In Exec, '%' is a field code.
    return DesktopString(argument, true);
}

std::string AutostartEntryText(const fs::path& executable)
{
    // TryExec: a session whose program was removed since (apt remove) starts
    // nothing, instead of failing at every login. The icon is the
    // application's own, installed in the hicolor theme.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tellvane\n"
           "Comment=The computer's hardware at a glance\n"
           "TryExec=" + DesktopString(executable.string(), false) + "\n"
           "Exec=" + AutostartExec(executable) + "\n"
           "Icon=" TELLVANE_APP_ID "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::optional<bool> AutostartEnabled(const fs::path& folder, const fs::path& executable)
{
    if (folder.empty()) return std::nullopt;
    const fs::path entry = folder / AutostartEntryName;
    std::error_code error;
    const fs::file_status status = fs::status(entry, error);
    // A missing entry is a definite "off"; any other status error, or an entry that is a folder or
    // other non-regular file, gives no answer.
    if (status.type() == fs::file_type::not_found) return false;
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    std::ifstream in(entry, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    const std::string contents = text.str();
    // An entry marked Hidden=true is off whatever its Exec says.
    if (EntryValue(contents, "Hidden") == std::optional<std::string>("true")) return false;
    const std::optional<std::string> exec = EntryValue(contents, "Exec");
    // Both sides are the escaped text as written in the file, so the file's value compares like
    // with like against a freshly built Exec.
    return exec && SameTextIgnoringAsciiCase(*exec, AutostartExec(executable));
}

bool SetAutostart(const fs::path& folder, const fs::path& executable, bool on)
{
    if (folder.empty()) return false;
    std::error_code error;
    if (!on) {
        // With an error_code, removing an entry that does not exist reports no error, so turning
        // off twice succeeds.
        fs::remove(folder / AutostartEntryName, error);
        return !error;
    }
    // Most new desktops have no autostart folder until something is added.
    fs::create_directories(folder, error);
    if (error) return false;
    return ReplaceFileAtomically(folder / AutostartEntryName, AutostartEntryText(executable));
}
