// tellvane-sensors: lists every hardware item and sensor the gadget can show,
// as a tree with identifiers, types and current values.
//
//   tellvane-sensors [--root DIR | --server URL [--ca FILE] [--instance NAME [--job JOB] | --fleet]] [--help] [--version]
//
// A Prometheus server's address lists the node_exporter instances it watches,
// one a line (instance, job, up or down); with --instance, that machine's
// hardware and sensors as for a node_exporter (with --job, where several
// jobs watch that instance); with --fleet, every machine's row of the fleet
// window, tab-separated, for scripts.
// Two samples are taken a second apart, so that rates and loads show. Exit
// status 2 for a root that is no machine's file tree, 1 when nothing could be
// listed; video cards that need a library which is not installed are named on
// standard error with what to install.

#include "CommandLine.h"
#include "GpuLibrary.h"
#include "LocalNamespaces.h"
#include "LocaleNumberStyle.h"
#include "NumberStyle.h"
#include "ProcessSignals.h"
#include "PrometheusFleet.h"
#include "RemoteNamespaces.h"
#include "SensorTypes.h"
#include "TemperatureAlerts.h"
#include "Texts.h"
#include "Translations.h"
#include "Wbem.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <iostream>
#include <map>
#include <thread>

namespace {

// "  limit 95 C, critical 105 C" after a temperature whose chip gives limits.
std::string LimitsText(const TWbemObject& sensor)
{
    std::string text;
    for (const auto& [property, caption] :
         {std::pair{"HighLimit", Tellvane::Tn("limit")}, std::pair{"CriticalLimit", Tellvane::Tn("critical")}}) {
        const TWbemValue* value = sensor.Find(property);
        if (!value || !std::holds_alternative<double>(*value)) continue;
        text += (text.empty() ? "  " : ", ") + Tellvane::Tr(caption) + " " + TemperatureNumber(std::get<double>(*value)) + " C";
    }
    return text;
}

// The characters of a UTF-8 text (bytes that begin one), as a terminal
// gives each a column.
std::size_t Characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text` filled with blanks to `width` characters, on its right or its left.
std::string PadRight(const std::string& text, std::size_t width)
{
    const std::size_t length = Characters(text);
    return length >= width ? text : text + std::string(width - length, ' ');
}
std::string PadLeft(const std::string& text, std::size_t width)
{
    const std::size_t length = Characters(text);
    return length >= width ? text : std::string(width - length, ' ') + text;
}

void PrintTree(const TWbemObjects& hardware, const TWbemObjects& sensors, const std::string& parent, int depth)
{
    // The numbers as the window writes them, in the user's locale ("C" for
    // scripts keeps the English style).
    const TNumberStyle style = CaptureNumberStyle();
    for (const TWbemObject& h : hardware) {
        if (h.Text("Parent") != parent) continue;
        const std::string id = h.Text("Identifier");
        std::cout << std::string(depth * 2, ' ') << h.Text("Name") << "  [" << h.Text("HardwareType") << "]  " << id << "\n";
        for (const TWbemObject& s : sensors) {
            if (s.Text("Parent") != id) continue;
            const std::string type = s.Text("SensorType");
            const int index = SensorTypeIndex(type);
            std::string value = index == SensorTypeThroughput ? FormatSize(style, true, true, s.Number("Value")) + std::string(style.Unit("/s"))
                                                              : FormatValue(style, SensorTypeFormats[index], s.Number("Value"));
            std::cout << std::string(depth * 2 + 4, ' ') << PadRight(s.Text("Name"), 28) << ' ' << PadRight(type, 12) << ' '
                      << PadLeft(value, 14) << LimitsText(s) << "  " << s.Text("Identifier") << "\n";
        }
        std::cout.flush();
        PrintTree(hardware, sensors, id, depth + 1);
    }
}

// The instances a Prometheus server watches, one a line.
int ListInstances(const TRemoteAccess& api)
{
    const std::string& apiBase = api.Url;
    std::string error;
    const auto instances = PrometheusInstances(api, error);
    if (!instances) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("%1 cannot be read: %2"), {apiBase, error}) << "\n";
        return 1;
    }
    if (instances->empty()) {
        std::cerr << "tellvane-sensors: "
                  << Tellvane::Args(Tellvane::Tr("The Prometheus server at %1 watches no node_exporter"), {HostOfUrl(apiBase)}) << "\n";
        return 1;
    }
    std::size_t wide = 8, job = 3;
    for (const TPrometheusTarget& t : *instances) {
        wide = std::max(wide, Characters(t.Instance));
        job = std::max(job, Characters(t.Job));
    }
    for (const TPrometheusTarget& t : *instances)
        std::cout << PadRight(t.Instance, wide) << "  " << PadRight(t.Job, job) << "  " << (t.Health == "up" ? "up" : "down") << "\n";
    return 0;
}

// A number for a script: plain, with a point; empty where unknown.
std::string Plain(const std::optional<double>& value, int decimals)
{
    if (!value) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// Every machine of a Prometheus server, a row each, worst first: one line a
// machine, its fields tab-separated, a header first.
int ListFleet(const TRemoteAccess& api)
{
    const TFleet fleet = ReadFleet(api);
    if (!fleet.Error.empty()) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("%1 cannot be read: %2"), {api.Url, fleet.Error}) << "\n";
        return 1;
    }
    std::cout << "instance\tjob\thost\tstate\terror\tload_percent\thottest_celsius\thigh_celsius\tcritical_celsius"
                 "\tmemory_used_bytes\tmemory_total_bytes\tdown_bytes_per_second\tup_bytes_per_second\tbusiest_disk_percent"
                 "\tuptime_seconds\talerts\talert_names\n";
    for (const TFleetRow& r : fleet.Rows) {
        std::string names;
        for (const TFleetAlert& a : r.Alerts) names += (names.empty() ? "" : ",") + a.Name();
        const std::string state = r.Instance.empty() ? "" : r.Health == "down" ? "down" : r.Down() ? "stale" : "up";
        std::cout << r.Instance << '\t' << r.Job << '\t' << r.HostName << '\t' << state << '\t' << r.LastError << '\t'
                  << Plain(r.LoadPercent, 1) << '\t' << Plain(r.HottestCelsius, 1) << '\t' << Plain(r.HottestLimits.High, 1) << '\t'
                  << Plain(r.HottestLimits.Critical, 1) << '\t' << Plain(r.MemoryUsedBytes, 0) << '\t' << Plain(r.MemoryTotalBytes, 0)
                  << '\t' << Plain(r.DownBytesPerSecond, 0) << '\t' << Plain(r.UpBytesPerSecond, 0) << '\t'
                  << Plain(r.BusiestDiskPercent, 1) << '\t' << Plain(r.UptimeSeconds, 0) << '\t' << r.Alerts.size() << '\t'
                  << names << '\n';
    }
    return 0;
}

// Another machine's node_exporter, or a Prometheus server's instance: two
// scrapes a second apart. A Prometheus server without an instance lists its instances.
int ListServer(const std::string& server, const std::string& caFile, const std::optional<std::string>& instance,
               const std::optional<std::string>& job, bool fleet)
{
    std::string error;
    const auto url = NodeExporterUrl(server, error);
    if (!url) {
        std::cerr << "tellvane-sensors: " << error << "\n";
        return 2;
    }
    const auto session = std::make_shared<THttpSession>();
    const TRemoteConnection::TGet get = [session](const THttpRequest& request) { return session->Get(request); };
    std::string unanswered;
    bool silent = false;
    const auto apiBase = PrometheusApiBase({*url, caFile, get}, &unanswered, &silent);
    // A server that does not answer at all is said after that one question,
    // not after two more scrapes that would wait as long.
    if (silent) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("%1 cannot be read: %2"), {*url, unanswered}) << "\n";
        return 1;
    }
    if (fleet && !apiBase) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("--fleet is for a Prometheus server; %1 is none"), {*url}) << "\n";
        return 2;
    }
    if (fleet) return ListFleet({*apiBase, caFile, get});
    if (apiBase && !instance) return ListInstances({*apiBase, caFile, get});
    if (!apiBase && instance) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("--instance is for a Prometheus server; %1 is none"), {*url}) << "\n";
        return 2;
    }
    // An instance that several jobs watch (relabelled to the host's name) is
    // one machine only with its job.
    if (apiBase && !job) {
        std::string problem;
        std::string jobs;
        int shared = 0;
        if (const auto instances = PrometheusInstances({*apiBase, caFile, get}, problem))
            for (const TPrometheusTarget& t : *instances)
                if (t.Instance == *instance) {
                    jobs += (jobs.empty() ? "" : ", ") + t.Job;
                    ++shared;
                }
        if (shared > 1) {
            std::cerr << "tellvane-sensors: "
                      << Tellvane::Args(Tellvane::Tr("the instance %1 is watched under several jobs (%2): give one with --job"),
                                        {*instance, jobs})
                      << "\n";
            return 1;
        }
    }
    TRemoteConnection connection(*url, caFile, get, std::chrono::steady_clock::now,
                                       TWatchedMachine(instance.value_or(""), job.value_or("")));
    connection.ScrapeNow();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    connection.ScrapeNow();
    const auto state = connection.Latest();
    if (!state->Problem.empty()) {
        if (!state->Unavailable.empty())
            std::cerr << "tellvane-sensors: " << state->Unavailable << "\n";
        else
            std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("%1 cannot be read: %2"), {*url, state->Problem}) << "\n";
        return 1;
    }
    if (state->Hardware->empty()) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("no hardware found at %1"), {*url}) << "\n";
        return 1;
    }
    PrintTree(*state->Hardware, *state->Sensors, "", 0);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    IgnoreBrokenPipes();
    // The texts in the user's language, from the gadget's translations.
    std::error_code noLink;
    TTranslations translations(std::filesystem::read_symlink("/proc/self/exe", noLink));
    const TCommandLine line = ParseCommandLine(argc, argv, {TValueOption::Root, TValueOption::Server, TValueOption::Ca, TValueOption::Instance, TValueOption::Job},
                                                {TFlagOption::Fleet});
    if (!line.Error.empty()) {
        std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("%1 (see tellvane-sensors --help)"), {line.Error}) << "\n";
        return 2;
    }
    if (line.Help) {
        std::cout << Tellvane::Tr("Usage: tellvane-sensors [--root DIR | --server URL [--ca FILE] [--instance NAME [--job JOB] | --fleet]]\n"
                     "Lists every hardware item and sensor the gadget can show, with identifiers,\n"
                     "types and current values (two samples a second apart, so that rates show).\n\n"
                     "  --root DIR       read the machine's file tree below DIR (a captured /proc and /sys)\n"
                     "  --server URL     read another machine's node_exporter (http://HOST:PORT, https://...);\n"
                     "                   a Prometheus server's address lists the instances it watches\n"
                     "  --instance NAME  with a Prometheus server: read that instance (as its targets name it)\n"
                     "  --job JOB        with --instance: the job that watches it, where several do\n"
                     "  --fleet          with a Prometheus server: every machine it watches, a line each,\n"
                     "                   worst first, tab-separated after a header line\n"
                     "  --ca FILE        check an https server's certificate against this CA, not the system's\n"
                     "  -h, --help       show this text\n"
                     "  --version        show the version\n\n"
                     "Exit status: 0 listed, 1 nothing could be listed, 2 a wrong option, root or address.\n");
        return 0;
    }
    if (line.Version) {
        std::cout << "tellvane-sensors " TELLVANE_VERSION "\n";
        return 0;
    }
    if (line.Server) {
        if (line.Root) {
            std::cerr << "tellvane-sensors: " << Tellvane::Tr("--root and --server name two machines: give one") << "\n";
            return 2;
        }
        if (line.Ca) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(*line.Ca, error)) {
                std::cerr << "tellvane-sensors: --ca: " << Tellvane::Args(Tellvane::Tr("%1 is no file"), {*line.Ca}) << "\n";
                return 2;
            }
        }
        if (line.Job && !line.Instance) {
            std::cerr << "tellvane-sensors: " << Tellvane::Tr("--job names the job of an instance: give it with --instance") << "\n";
            return 2;
        }
        if (line.Fleet && line.Instance) {
            std::cerr << "tellvane-sensors: " << Tellvane::Tr("--fleet lists every machine of the server: give it without --instance")
                      << "\n";
            return 2;
        }
        return ListServer(*line.Server, line.Ca.value_or(""), line.Instance, line.Job, line.Fleet);
    }
    if (line.Instance || line.Job) {
        std::cerr << "tellvane-sensors: " << Tellvane::Tr("--instance names a machine of a Prometheus server: give it with --server") << "\n";
        return 2;
    }
    if (line.Fleet) {
        std::cerr << "tellvane-sensors: " << Tellvane::Tr("--fleet lists a Prometheus server's machines: give it with --server") << "\n";
        return 2;
    }
    if (line.Ca) {
        std::cerr << "tellvane-sensors: " << Tellvane::Tr("--ca is for an https server: give it with --server") << "\n";
        return 2;
    }
    const std::string root = line.Root.value_or("/");
    if (const auto problem = RootProblem(root)) {
        std::cerr << "tellvane-sensors: " << *problem << "\n";
        return 2;
    }
    // Cards that only their vendor's library can read.
    const bool live = root == "/";
    const std::vector<std::string> nvidia = NvidiaDriverCards(root);
    if (!nvidia.empty() && (!live || !LoadNvidiaLibrary()))
        for (const std::string& card : nvidia)
            std::cerr << "tellvane-sensors: "
                      << (live ? Tellvane::Args(Tellvane::Tr("the NVIDIA video card at %1 is not listed: its driver is read through the NVIDIA "
                                         "management library (%2), which is not installed; install the package of your "
                                         "distribution that provides it (on Debian: libnvidia-ml1)"),
                                      {card, NvidiaLibraryFile})
                               : Tellvane::Args(Tellvane::Tr("the NVIDIA video card at %1 is not listed: it is read through the NVIDIA management "
                                         "library, on the live machine only"),
                                      {card}))
                      << "\n";
    try {
        TWbemLocator locator(LocalNamespaces(root));
        auto service = locator.ConnectServer("localhost", "root\\LibreHardwareMonitor", "", "");
        service->ExecQuery("SELECT * FROM Sensor"); // first sample: rates start here
        std::this_thread::sleep_for(std::chrono::seconds(1));
        TWbemObjects sensors = service->ExecQuery("SELECT * FROM Sensor");
        TWbemObjects hardware = service->ExecQuery("SELECT * FROM Hardware");
        if (hardware.empty()) {
            std::cerr << "tellvane-sensors: " << Tellvane::Args(Tellvane::Tr("no hardware found below %1"), {root}) << "\n";
            return 1;
        }
        PrintTree(hardware, sensors, "", 0);
    } catch (const std::exception& e) {
        std::cerr << "tellvane-sensors: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
