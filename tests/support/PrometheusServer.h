#pragma once
// A real Prometheus server for a test, on 127.0.0.1 at a free port, scraping
// the targets given every second into a store of its own. Ended with the object.

#include "NodeExporter.h"
#include "TempDir.h"

#include <fstream>
#include <string>
#include <vector>

class TestPrometheus {
public:
    // A scrape job: its name, the "HOST:PORT" of its node_exporters, the
    // instance label they get (empty: their address, Prometheus's default),
    // and whether the labels a target gives its series stay (honor_labels:
    // a target that serves many machines' series).
    struct TJob {
        std::string Name;
        std::vector<std::string> Targets;
        std::string Instance;
        bool HonorLabels = false;
    };

    // `targets`: "HOST:PORT" of the node_exporters, all in the job "node".
    explicit TestPrometheus(const std::vector<std::string>& targets) : TestPrometheus(std::vector<TJob>{{"node", targets, {}}}) {}

    // `rules`: the text of a rule file of the test's own (its groups), evaluated every second.
    explicit TestPrometheus(const std::vector<TJob>& jobs, const std::string& rules = {})
    {
        FPort = TestNodeExporter::FreePort();
        std::ofstream config(FDir.Path() / "prometheus.yml");
        config << "global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\n  evaluation_interval: 1s\n";
        if (!rules.empty()) {
            std::ofstream(FDir.Path() / "rules.yml") << rules;
            config << "rule_files: ['" << (FDir.Path() / "rules.yml").string() << "']\n";
        }
        config << "scrape_configs:\n";
        for (const TJob& job : jobs) {
            config << "  - job_name: '" << job.Name << "'\n";
            if (job.HonorLabels) config << "    honor_labels: true\n";
            config << "    static_configs:\n      - targets: [";
            for (std::size_t i = 0; i < job.Targets.size(); ++i) config << (i ? ", " : "") << "'" << job.Targets[i] << "'";
            config << "]\n";
            if (!job.Instance.empty())
                config << "    relabel_configs:\n      - target_label: instance\n        replacement: '" << job.Instance << "'\n";
        }
        config.close();
        FArgs = {"prometheus",
                 "--config.file=" + (FDir.Path() / "prometheus.yml").string(),
                 "--storage.tsdb.path=" + (FDir.Path() / "data").string(),
                 "--web.listen-address=127.0.0.1:" + std::to_string(FPort),
                 "--log.level=error"};
        Start();
    }
    ~TestPrometheus() { Stop(); }

    // Starts it (again, on the same port and store) and waits until it takes connections.
    void Start()
    {
        FPid = TestNodeExporter::Spawn(FArgs, true);
        for (int i = 0; i < 200 && !Answers(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void Stop()
    {
        if (FPid <= 0) return;
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
        FPid = 0;
    }
    // Holds it still (SIGSTOP: it neither answers nor scrapes, and writes
    // nothing about it) or lets it go on.
    void Hold(bool held) const
    {
        if (FPid > 0) ::kill(FPid, held ? SIGSTOP : SIGCONT);
    }
    TestPrometheus(const TestPrometheus&) = delete;
    TestPrometheus& operator=(const TestPrometheus&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(FPort); }
    bool Answers() const { return TestNodeExporter::PortAnswers(FPort); }

private:
    TempDir FDir;
    std::vector<std::string> FArgs;
    int FPort = 0;
    pid_t FPid = 0;
};
