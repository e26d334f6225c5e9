#pragma once
// A real node_exporter for a test, on 127.0.0.1 at a free port, reading a
// captured tree (--path.procfs, --path.sysfs, --path.rootfs) with the drm
// collector and the processor's model on. Ended with the object.

#include "TempDir.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <algorithm>
#include <thread>
#include <vector>

class TestNodeExporter {
public:
    // `extra`: further options (a --web.config.file, say). With
    // --collector.disable-defaults, the collectors `extra` names are all it runs.
    explicit TestNodeExporter(const std::filesystem::path& tree, std::vector<std::string> extra = {})
    {
        FPort = FreePort();
        const auto part = [&](const char* name) {
            const std::filesystem::path p = tree / name;
            if (std::filesystem::is_directory(p)) return p.string();
            // node_exporter needs the folder; an empty one stands for a tree without it.
            std::filesystem::create_directories(FEmpty.Path() / name);
            return (FEmpty.Path() / name).string();
        };
        // A tree without sysfs gets a folder for each processor of its
        // /proc/stat, as every machine has (node_exporter 1.9 panics on a
        // /proc/stat whose processors sysfs lacks).
        if (!std::filesystem::is_directory(tree / "sys")) {
            std::ifstream stat(tree / "proc/stat");
            for (std::string line; std::getline(stat, line);)
                if (line.size() > 3 && line.compare(0, 3, "cpu") == 0 && std::isdigit(static_cast<unsigned char>(line[3])))
                    std::filesystem::create_directories(FEmpty.Path() / "sys/devices/system/cpu" / line.substr(0, line.find(' ')));
        }
        FArgs = {"prometheus-node-exporter",
                 "--web.listen-address=127.0.0.1:" + std::to_string(FPort),
                 "--path.procfs=" + part("proc"),
                 "--path.sysfs=" + part("sys"),
                 "--path.rootfs=" + tree.string(),
                 "--log.level=error"};
        const bool chosen = std::find(extra.begin(), extra.end(), "--collector.disable-defaults") != extra.end();
        if (!chosen) FArgs.push_back("--collector.drm");
        // The processor's model, where the tree has /proc/cpuinfo (without it
        // the whole processor collector fails) and the per-processor folders
        // of sysfs (without them node_exporter 1.9 panics in its first scrape).
        if (!chosen && std::filesystem::exists(tree / "proc/cpuinfo") && std::filesystem::exists(tree / "sys/devices/system/cpu/cpu0"))
            FArgs.push_back("--collector.cpu.info");
        FArgs.insert(FArgs.end(), extra.begin(), extra.end());
        Start();
    }

    // Starts it (again, on the same port) and waits until it takes connections.
    void Start()
    {
        // Its log of the collectors a captured tree cannot feed is of no use here.
        FPid = Spawn(FArgs);
        for (int i = 0; i < 100 && !Answers(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~TestNodeExporter() { Stop(); }
    TestNodeExporter(const TestNodeExporter&) = delete;
    TestNodeExporter& operator=(const TestNodeExporter&) = delete;

    void Stop()
    {
        if (FPid <= 0) return;
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
        FPid = 0;
    }
    int Port() const { return FPort; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(FPort); }
    bool Answers() const { return PortAnswers(FPort); }

    // Runs a program in the background, its standard error (and, with
    // `quiet`, its output) thrown away; its process id.
    static pid_t Spawn(std::vector<std::string> args, bool quiet = false)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int null = ::open("/dev/null", O_WRONLY);
            if (quiet) ::dup2(null, 1);
            ::dup2(null, 2);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    // Whether something takes connections on 127.0.0.1 at `port`.
    static bool PortAnswers(int port)
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return ok;
    }

    // A port nothing listens on now.
    static int FreePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    TempDir FEmpty;
    std::vector<std::string> FArgs;
    int FPort = 0;
    pid_t FPid = 0;
};
