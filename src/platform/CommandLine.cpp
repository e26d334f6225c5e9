/*
 * Turns a program's arguments into a TCommandLine. --help, -h and --version are accepted by every
 * program, while --fleet and each value option are accepted only when the caller lists them. Any
 * other argument is an error. The ValueOptions table names each value option, and its member
 * pointer says which TCommandLine field receives the value. Its texts also build the error reason.
 * Only the first error is kept, but parsing carries on to the end, so a later --help still
 * registers. RootProblem separately checks that a --root value looks like a machine's file tree.
 */
#include "CommandLine.h"

#include "Texts.h"

#include <algorithm>
#include <filesystem>

namespace {

struct TValueOptionText {
    TValueOption Option;
    const char* Name;
    const char* What;    // what the value is, for the reason ("a folder")
    const char* Meaning; // and what it stands for
    // Member pointer into TCommandLine, so one assignment stores any option's value.
    std::optional<std::string> TCommandLine::*Field;
};
constexpr TValueOptionText ValueOptions[] = {
    {TValueOption::Root, "--root", Tellvane::Tn("a folder"), Tellvane::Tn("the root of a machine's file tree"), &TCommandLine::Root},
    {TValueOption::Server, "--server", Tellvane::Tn("an address"),
     Tellvane::Tn("http://HOST:PORT of a node_exporter or a Prometheus server"), &TCommandLine::Server},
    {TValueOption::Settings, "--settings", Tellvane::Tn("a file"), Tellvane::Tn("the settings file to use"), &TCommandLine::Settings},
    {TValueOption::Ca, "--ca", Tellvane::Tn("a file"),
     Tellvane::Tn("the certificate authority an https server's certificate is checked against"), &TCommandLine::Ca},
    {TValueOption::Instance, "--instance", Tellvane::Tn("a name"),
     Tellvane::Tn("the instance label of a machine a Prometheus server watches"), &TCommandLine::Instance},
    {TValueOption::Job, "--job", Tellvane::Tn("a name"),
     Tellvane::Tn("the job of a Prometheus server's instance, where several jobs watch it"), &TCommandLine::Job},
};

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::vector<TValueOption>& options,
                              const std::vector<TFlagOption>& flags)
{
    TCommandLine line;
    // Later problems are still skipped past but never replace the first reason.
    const auto fail = [&line](std::string reason) {
        if (line.Error.empty()) line.Error = std::move(reason);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.Help = true;
            continue;
        }
        if (argument == "--version") {
            line.Version = true;
            continue;
        }
        if (argument == "--fleet" && std::find(flags.begin(), flags.end(), TFlagOption::Fleet) != flags.end()) {
            line.Fleet = true;
            continue;
        }
        const TValueOptionText* option = nullptr;
        for (const TValueOptionText& o : ValueOptions) {
            const std::string name = o.Name;
            const bool taken = std::find(options.begin(), options.end(), o.Option) != options.end();
            // Matching "name=" rather than a bare prefix keeps "--rootx" from being taken for
            // --root.
            if (taken && (argument == name || argument.starts_with(name + "="))) option = &o;
        }
        if (!option) {
            fail(Tellvane::Args(Tellvane::Tr("unknown option '%1'"), {argument}));
            continue;
        }
        const std::string name = option->Name;
        std::optional<std::string> value;
        // "--root=DIR" takes the text after "="; "--root DIR" consumes the next argument whatever
        // it is, so "--root --help" sets Root to "--help".
        if (argument != name)
            value = argument.substr(name.size() + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        // No value means the option was the last argument; "--root=" yields an empty value and the
        // second reason.
        if (!value)
            fail(Tellvane::Args(Tellvane::Tr("%1 needs %2: %3"),
                                {name, Tellvane::Tr(option->What), Tellvane::Tr(option->Meaning)}));
        else if (value->empty())
            fail(Tellvane::Args(Tellvane::Tr("%1 needs %2, and the one given is empty"), {name, Tellvane::Tr(option->What)}));
        else
            line.*(option->Field) = *value;
    }
    return line;
}

TCommandLine ParseCommandLine(int argc, char** argv, const std::vector<TValueOption>& options,
                              const std::vector<TFlagOption>& flags)
{
    std::vector<std::string> arguments;
    // Index 0 is the program's name and is skipped.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments, options, flags);
}

std::optional<std::string> RootProblem(const std::string& root)
{
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) return Tellvane::Args(Tellvane::Tr("%1 is not a folder"), {root});
    // A folder holding either proc or sys is enough to be accepted.
    if (!std::filesystem::exists(std::filesystem::path(root) / "proc", error) &&
        !std::filesystem::exists(std::filesystem::path(root) / "sys", error))
        return Tellvane::Args(Tellvane::Tr("%1 holds neither proc nor sys: give the root of a machine's file tree"), {root});
    return std::nullopt;
}
