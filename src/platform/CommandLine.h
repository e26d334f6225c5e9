#pragma once
// The options of the two programs: --help (-h), --version, and options with
// a value ("--root DIR" or "--root=DIR"): --root, --server, --ca, --instance, --job and --settings,
// and flags (--fleet), each program taking the ones it names. Anything else is an error with a
// one-line reason; the callers print it on standard error and end with status 2.

#include <optional>
#include <string>
#include <vector>

enum class TValueOption { Root, Server, Settings, Ca, Instance, Job };
enum class TFlagOption { Fleet };

struct TCommandLine {
    bool Help = false;
    bool Version = false;
    // The root of a machine's file tree to read instead of this machine's.
    std::optional<std::string> Root;
    // Another machine's node_exporter, or a Prometheus server, to show.
    std::optional<std::string> Server;
    // The settings file to use instead of the usual one.
    std::optional<std::string> Settings;
    // The CA file an https server's certificate is checked against, instead of the system's store.
    std::optional<std::string> Ca;
    // Which machine of a Prometheus server's to show.
    std::optional<std::string> Instance;
    // And its job, where several jobs watch that instance.
    std::optional<std::string> Job;
    // Every machine of a Prometheus server, a row each.
    bool Fleet = false;
    // Why the command line cannot be used; empty when it can.
    std::string Error;
};

// `arguments` without the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::vector<TValueOption>& options,
                              const std::vector<TFlagOption>& flags = {});
TCommandLine ParseCommandLine(int argc, char** argv, const std::vector<TValueOption>& options,
                              const std::vector<TFlagOption>& flags = {});

// Why `root` is no machine's file tree, or nothing when it may be one.
std::optional<std::string> RootProblem(const std::string& root);
