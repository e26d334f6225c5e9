// Building the sensor catalogue: on the largest captured tree, and on a
// machine of our own with 64 cores (several hundred sensors), where the
// linear look-ups of each added node make the build quadratic. Both also as
// the settings dialog rebuilds them: into its tree view, shown off-screen,
// with the view laid out again.

#include "CatalogueView.h"
#include "TForm2.h"
#include "HardwareProvider.h"
#include "SensorCatalogue.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A 64-core machine: per core a load, a clock and a temperature, plus a board
// with two chips of twenty sensors each.
class ManyCoresProvider : public IWbemProvider {
public:
    // Fills both shared lists once at construction: four hardware entries (processor, board and
    // two chips under the board) and 232 sensors, that is 64 cores times three plus two chips
    // times twenty fans.
    ManyCoresProvider()
    {
        // Captures by reference so each call appends to the member list; the processor and the
        // board get an empty Parent, each chip the board's identifier.
        auto hardware = [&](std::string id, std::string name, std::string type, std::string parent) {
            TWbemObject o("Hardware");
            o.Set("Identifier", std::move(id)).Set("Name", std::move(name)).Set("HardwareType", std::move(type)).Set("Parent", std::move(parent));
            FHardware->push_back(std::move(o));
        };
        auto sensor = [&](std::string id, std::string name, std::string type, std::string parent) {
            TWbemObject o("Sensor");
            // Every sensor gets the same Value of 1.0, so only the tree's shape varies between
            // runs.
            o.Set("Identifier", std::move(id)).Set("Name", std::move(name)).Set("SensorType", std::move(type)).Set("Parent", std::move(parent)).Set("Value", 1.0);
            FSensors->push_back(std::move(o));
        };
        hardware("/cpu/0", "Processor", "Cpu", "");
        hardware("/board", "Board", "Motherboard", "");
        // Each chip's identifier also serves as its Name.
        for (const char* chip : {"/lpc/a", "/lpc/b"}) hardware(chip, chip, "SuperIO", "/board");
        // Cores run 1 to 64, so identifiers end in /1 to /64, for example "/cpu/0/load/64".
        for (int core = 1; core <= 64; ++core) {
            const std::string n = std::to_string(core);
            sensor("/cpu/0/load/" + n, "CPU Core #" + n, "Load", "/cpu/0");
            sensor("/cpu/0/clock/" + n, "CPU Core #" + n, "Clock", "/cpu/0");
            sensor("/cpu/0/temperature/" + n, "Core #" + n, "Temperature", "/cpu/0");
        }
        // Fan identifiers join the chip and a number, for example "/lpc/b/fan/20".
        for (const char* chip : {"/lpc/a", "/lpc/b"})
            for (int i = 1; i <= 20; ++i) sensor(std::string(chip) + "/fan/" + std::to_string(i), "Fan #" + std::to_string(i), "Fan", chip);
    }
    // Returns the member lists themselves as const, so every query sees the same objects; any
    // other class name yields nullopt.
    std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) override
    {
        if (className == "Hardware") return FHardware;
        if (className == "Sensor") return FSensors;
        return std::nullopt;
    }

private:
    std::shared_ptr<TWbemObjects> FHardware = std::make_shared<TWbemObjects>();
    std::shared_ptr<TWbemObjects> FSensors = std::make_shared<TWbemObjects>();
};

// The catalogue is made once outside the loop, so every iteration after the first measures a build
// into a catalogue that already holds the previous result.
void Build(benchmark::State& state, std::shared_ptr<IWbemProvider> provider)
{
    const TWbemService service(std::string(HardwareNamespace), provider);
    TSensorCatalogue catalogue;
    for (auto _ : state) {
        BuildCatalogue(catalogue, service);
        benchmark::DoNotOptimize(catalogue.Nodes().size());
    }
    // Records the node count of the last build, so both trees can be compared by size.
    state.counters["nodes"] = double(catalogue.Nodes().size());
}

void BM_BuildCatalogue_LargestTree(benchmark::State& state)
{
    Build(state, std::make_shared<THardwareProvider>(std::string(TELLVANE_FIXTURES) +
                                                     "/mixed-2pkg-coretemp-nct6779-applesmc-8cpu"));
}

void BM_BuildCatalogue_64Cores(benchmark::State& state) { Build(state, std::make_shared<ManyCoresProvider>()); }

// The view is sized and shown once before the loop, so each iteration pays only for the rebuild,
// the full expansion and one render.
void Rebuild(benchmark::State& state, std::shared_ptr<IWbemProvider> provider)
{
    const TWbemService service(std::string(HardwareNamespace), provider);
    TCatalogueTreeView view(nullptr);
    view.resize(409, 418);
    view.show();
    for (auto _ : state) {
        view.RebuildFrom(&service);
        view.expandAll();
        // grab renders the widget into a pixmap, forcing layout and painting while it is
        // off-screen.
        view.grab(); // the redraw that follows
    }
    state.counters["nodes"] = double(view.Catalogue().Nodes().size());
}

void BM_GetWmiOptions_LargestTree(benchmark::State& state)
{
    Rebuild(state, std::make_shared<THardwareProvider>(std::string(TELLVANE_FIXTURES) +
                                                       "/mixed-2pkg-coretemp-nct6779-applesmc-8cpu"));
}

void BM_GetWmiOptions_64Cores(benchmark::State& state) { Rebuild(state, std::make_shared<ManyCoresProvider>()); }

// Reset All of the settings dialog: the rebuild and the filling of every list.
class BenchHost : public ISettingsHost {
public:
    // The host owns the service that GetWmiOptions rebuilds the dialog's tree from; Dialog must be
    // set before that call is made.
    explicit BenchHost(std::shared_ptr<IWbemProvider> provider) : Service(std::string(HardwareNamespace), std::move(provider)) {}
    void GetWmiOptions() override
    {
        Dialog->TreeView1->RebuildFrom(&Service);
    }
    // IniFileName gives a path under /nonexistent, BassPresent reports false, and RunHandler runs
    // each handler at once on the calling thread.
    std::filesystem::path IniFileName() const override { return "/nonexistent/tellvane.ini"; }
    bool BassPresent() const override { return false; }
    void SoundLevelChanged(std::int32_t) override {}
    void RunHandler(const std::function<void()>& handler) override { handler(); }
    TWbemService Service;
    TForm2* Dialog = nullptr;
};

void ResetAll(benchmark::State& state, std::shared_ptr<IWbemProvider> provider)
{
    // The host is declared before the dialog, so it is destroyed after it and its service stays
    // valid for the dialog's whole life.
    BenchHost host(std::move(provider));
    TForm2Services services;
    services.Host = &host;
    TForm2 dialog(services);
    host.Dialog = &dialog;
    // Sets one chosen sensor identifier in the dialog's working settings before the first reset.
    dialog.TempSetup.sidCPUload = "/cpu/0/load/0";
    for (auto _ : state) {
        dialog.ResetAll();
        // Reads one list's item count so the work of filling the lists is used and kept.
        benchmark::DoNotOptimize(dialog.ComboBox9->count());
    }
    state.counters["nodes"] = double(dialog.TreeView1->Catalogue().Nodes().size());
}

void BM_ResetAll_LargestTree(benchmark::State& state)
{
    ResetAll(state, std::make_shared<THardwareProvider>(std::string(TELLVANE_FIXTURES) +
                                                        "/mixed-2pkg-coretemp-nct6779-applesmc-8cpu"));
}

void BM_ResetAll_64Cores(benchmark::State& state) { ResetAll(state, std::make_shared<ManyCoresProvider>()); }

} // namespace

BENCHMARK(BM_BuildCatalogue_LargestTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildCatalogue_64Cores)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWmiOptions_LargestTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWmiOptions_64Cores)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetAll_LargestTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetAll_64Cores)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The platform must be chosen before QApplication is constructed; a value the caller already
    // set is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object exists before any benchmark creates widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
