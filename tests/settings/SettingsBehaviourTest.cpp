// The settings dialog at work on Qt's offscreen platform: the lists it fills
// from the catalogue of a provider the test controls, its defaults and
// preselections, the controls' reactions, the checks of OK and the settings
// it stores.

#include "DialogTestHost.h"
#include "LocalNamespaces.h"
#include "TForm2.h"
#include "TempDir.h"
#include "TestProvider.h"

#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

namespace fs = std::filesystem;
using TKind = TShownBox::TKind;

// One hardware item or sensor of a test machine.
struct TItem {
    // Kind decides whether Open adds the item as hardware or sets it as a sensor. Parent is passed
    // on for both kinds and is empty unless a case names it.
    enum { Hardware, Sensor } Kind;
    const char* Id;
    const char* Name;
    const char* Type;
    const char* Parent = "";
    bool Wireless = false; // a network adapter the kernel marks as wireless
};
// Short aliases keep each row of the item tables on one line.
constexpr auto Hw = TItem::Hardware;
constexpr auto Sn = TItem::Sensor;

// Each test gets a fresh fixture with its own temporary directory, scripted boxes and host. Open
// may be called again within one test, and each call replaces Provider, Host.Service and Dialog.
// The previous dialog is destroyed then, so a reference returned by an earlier Open must not be
// used after the next one.
class SettingsBehaviourTest : public testing::Test {
protected:
    // A dialog over a machine of these items, opened with these settings and
    // reset as its showing does.
    TForm2& Open(const std::vector<TItem>& items, const TWmiSettings& settings = {}, TDesktopEffects effects = {true, true},
                 bool providerFails = false)
    {
        // A new provider on every call, so the items of an earlier Open never carry into the next
        // machine.
        Provider = std::make_shared<TTableProvider>();
        for (const TItem& item : items) {
            if (item.Kind == Hw) {
                Provider->AddHardware(item.Id, item.Name, item.Type, item.Parent);
                // Only Network hardware gets the Wireless property, as 1.0 or 0.0. In the laptop
                // case, for example, wlp2s0 and wlx00c0 get 1.0 and eth0 gets 0.0.
                if (std::string_view(item.Type) == "Network") Provider->SetHardwareProperty(item.Id, "Wireless", item.Wireless ? 1.0 : 0.0);
            } else
                Provider->SetSensor(item.Id, item.Name, item.Type, 1, item.Parent);
        }
        // The failure is switched on only after the catalogue is filled. The test using it expects
        // the opening ResetAll to raise exactly one error box while the options still load.
        if (providerFails) Provider->FailFrom(1);
        // Open only builds the machine; OpenOver does the settings file, the services and the
        // first reset, so fixture-based tests can call OpenOver directly.
        return OpenOver(std::make_shared<TWbemService>(TestHardwareNamespace, Provider), settings, effects);
    }
    // The same over a service of the test's choice.
    TForm2& OpenOver(std::shared_ptr<TWbemService> service, const TWmiSettings& settings = {},
                     TDesktopEffects effects = {true, true})
    {
        // Host.Service is what ResetAll reads the machine from. The unreadable-machine test swaps
        // it after opening and reruns ResetAll to make the dialog read a new, empty provider.
        Host.Service = std::move(service);
        Host.Ini = Dir / "tellvane.ini";
        // The settings file of a machine set up before; a first run has none.
        if (FirstRun)
            std::filesystem::remove(Host.Ini);
        else
            WriteFileText(Host.Ini, "[PC]\r\n");
        // The host and the dialog's services point at the same ScriptedBoxes, so every box,
        // whichever path shows it, lands in Boxes.Shown and takes its reply from Boxes.Answers.
        Host.Boxes = &Boxes;
        TForm2Services services;
        services.Host = &Host;
        services.Boxes = &Boxes;
        // The lambda captures effects by value, so the flags stay fixed for the life of this
        // dialog. OkStoresEverySettingFromTheControls passes {true, false} to take the accent
        // background away.
        services.DesktopEffects = [effects] { return effects; };
        // The std::function is copied here, so a test must assign ListInstances before Open for
        // the dialog to use it.
        services.ListInstances = ListInstances;
        // Assigning the unique_ptr destroys any previous dialog before the new one is used.
        Dialog = std::make_unique<TForm2>(std::move(services));
        Host.Dialog = Dialog.get();
        // The settings go in before the reset because the tests expect the reset to load the
        // controls from them. After OK the same field is read back as what the dialog stored.
        Dialog->TempSetup = settings;
        // ResetAll runs inside Host.RunHandler, as the tests that rebuild after changing the
        // provider also do.
        Host.RunHandler([this] { Dialog->ResetAll(); });
        return *Dialog;
    }

    // The user picks the item with this text, as with the mouse.
    static void Choose(QComboBox* combo, const QString& text)
    {
        // Exact matching lets "" find the empty first item of the device lists, as the sync test
        // does to go back to no device.
        const int index = combo->findText(text, Qt::MatchExactly);
        // ASSERT in a void helper returns only from Choose; the failure still fails the test, but
        // the test carries on.
        ASSERT_GE(index, 0) << text.toStdString() << " is not in the list";
        combo->setCurrentIndex(index);
        // setCurrentIndex alone makes Qt emit currentIndexChanged, not activated, so the signal a
        // mouse pick would add is emitted by hand. Tests that call setCurrentIndex directly get
        // the value without this signal.
        emit combo->activated(index);
    }

    // OK: true when the dialog closed with the OK result.
    bool PressOk()
    {
        // The result is reset first; otherwise an Accepted result left by an earlier OK would make
        // a refused OK look accepted.
        Dialog->setResult(QDialog::Rejected);
        Dialog->Button1->click();
        // A refusal leaves the result Rejected, so false here means OK's checks turned the
        // settings down.
        return Dialog->result() == QDialog::Accepted;
    }

    // Holds tellvane.ini; each test has its own directory, so settings files never pass between
    // tests.
    TempDir Dir;
    // True removes the settings file before opening, while false writes one holding only a [PC]
    // section. The first-run test expects default metrics only when the file is absent.
    bool FirstRun = false;
    // Empty unless a test assigns it; the instance tests give it the server's scripted answers.
    std::function<TMachineInstances(const std::string&, const std::string&)> ListInstances;
    // Declared before Host and Dialog, and Host before Dialog, so the dialog that points at both
    // is destroyed first.
    ScriptedBoxes Boxes;
    TestHost Host;
    // Kept so a test can change the machine after opening, with FailFrom, SetUnavailable or
    // AddHardware, and then rebuild.
    std::shared_ptr<TTableProvider> Provider;
    std::unique_ptr<TForm2> Dialog;
};

// Returns every item text in list order, including the empty first item the device and metric-2
// lists carry.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// A machine like most: one processor with per-core loads, memory, a network
// adapter, two disks.
const std::vector<TItem> Desktop{
    {Hw, "/cpu/0", "Processor A", "Cpu"},
    {Sn, "/cpu/0/load/1", "CPU Core #1", "Load", "/cpu/0"},
    {Sn, "/cpu/0/load/2", "CPU Core #2", "Load", "/cpu/0"},
    {Sn, "/cpu/0/load/0", "CPU Total", "Load", "/cpu/0"},
    {Sn, "/cpu/0/temperature/0", "Core (Tctl)", "Temperature", "/cpu/0"},
    {Hw, "/ram", "Memory", "Memory"},
    {Sn, "/ram/data/0", "Used Memory", "Data", "/ram"},
    {Sn, "/ram/data/1", "Available Memory", "Data", "/ram"},
    {Sn, "/ram/load/0", "Memory", "Load", "/ram"},
    {Hw, "/net/eth0", "eth0", "Network"},
    {Sn, "/net/eth0/throughput/0", "Upload Speed", "Throughput", "/net/eth0"},
    {Sn, "/net/eth0/throughput/1", "Download Speed", "Throughput", "/net/eth0"},
    {Hw, "/disk/sda", "Disk A", "Storage"},
    {Sn, "/disk/sda/load/0", "Total Activity", "Load", "/disk/sda"},
    {Sn, "/disk/sda/temperature/0", "Temperature", "Temperature", "/disk/sda"},
    {Sn, "/disk/sda/throughput/0", "Read Rate", "Throughput", "/disk/sda"},
    {Sn, "/disk/sda/voltage/0", "Supply", "Voltage", "/disk/sda"},
    {Hw, "/disk/sdb", "Disk B", "Storage"},
    {Sn, "/disk/sdb/load/0", "Total Activity", "Load", "/disk/sdb"},
    {Sn, "/disk/sdb/throughput/0", "Write Rate", "Throughput", "/disk/sdb"},
};

// --- the lists and their defaults ---

TEST_F(SettingsBehaviourTest, ListsHoldTheHardwareOfTheirTypeAndTheSensorsOfTheirFilters)
{
    // The Desktop machine with no settings: the expected defaults below show what the dialog fills
    // in by itself.
    TForm2& d = Open(Desktop);
    EXPECT_EQ(Items(d.ComboBox1), QStringList{"Processor A"});
    EXPECT_EQ(d.ComboBox1->currentText(), "Processor A") << "the only processor";
    EXPECT_EQ(Items(d.ComboBox9), (QStringList{"CPU Core #1", "CPU Core #2", "CPU Total"})) << "loads in tree order";
    EXPECT_EQ(d.ComboBox9->currentIndex(), -1) << "three loads: no choice made";
    EXPECT_EQ(d.ComboBox10->currentText(), "Core (Tctl)") << "the one temperature";
    // The catalogue adds Used Memory before Available Memory, yet the list shows Available first.
    // The network list likewise puts Download before Upload.
    EXPECT_EQ(Items(d.ComboBox13), (QStringList{"Available Memory", "Used Memory"}));
    EXPECT_EQ(d.ComboBox4->currentText(), "eth0");
    EXPECT_EQ(Items(d.ComboBox15), (QStringList{"Download Speed", "Upload Speed"}));
    EXPECT_EQ(d.ComboBox5->currentText(), "Disk A") << "the first storage device";
    // The disk lists follow sda, since ComboBox5 takes Disk A. The Supply voltage is left out of
    // metric 1, and the three kept types run temperature, load, throughput, not catalogue order.
    EXPECT_EQ(Items(d.DiskComboBox), (QStringList{"Temperature", "Total Activity", "Read Rate"}))
        << "temperature, load and throughput, in the type table's order";
    // Metric 2 takes every type, Supply included, and its empty first item lets it stay unset.
    EXPECT_EQ(Items(d.DiskAltComboBox), (QStringList{"", "Supply", "Temperature", "Total Activity", "Read Rate"}))
        << "every known type, after an empty item";
    // The three extra device lists start empty with no choice, unlike ComboBox5, which takes the
    // first storage device.
    for (QComboBox* device : {d.ComboBox6, d.ComboBox7, d.ComboBox8}) {
        EXPECT_EQ(Items(device), (QStringList{"", "Disk A", "Disk B"}));
        EXPECT_EQ(device->currentIndex(), -1);
    }
    // ComboBox18 holds the metrics of the device chosen in ComboBox6 (see the sync test), so with
    // no device it has no items.
    EXPECT_TRUE(Items(d.ComboBox18).isEmpty()) << "no device 2, no metric";
    EXPECT_TRUE(Items(d.ComboBox2).isEmpty()) << "no video card";
    // The note names the file the dialog looked for and did not find.
    EXPECT_EQ(d.Memo1->toPlainText(), "libbass.so not found in App folder");
}

TEST_F(SettingsBehaviourTest, AFirstRunChoosesTheObviousFirstMetricOfEveryRowLeftEmpty)
{
    // Captured machines, no settings file yet: the dialog opens with a metric
    // in every row the machine can feed, so that OK at once shows something.
    using C = QComboBox* TForm2::*;
    struct Case {
        const char* Tree;
        std::vector<std::pair<C, const char*>> Chosen; // "" for none
    };
    // Each case only lists the rows it checks; the other rows of that machine are not asserted.
    const Case cases[] = {
        // Three adapters, none wireless: none is chosen, and so none of its rates.
        {"vm-debian12-2cpu-virtio-no-hwmon",
         {{&TForm2::ComboBox9, "CPU Total"}, {&TForm2::ComboBox10, ""}, {&TForm2::ComboBox11, ""},
          {&TForm2::ComboBox13, "Memory Used"}, {&TForm2::ComboBox14, "Memory Available"},
          {&TForm2::ComboBox15, ""}, {&TForm2::DiskComboBox, "Total Activity"}}},
        {"procfs-8cpu-amdgpu-vega10-busy-nohwmon", {{&TForm2::ComboBox11, "GPU Core"}}},
        {"dell-r720-xeon-coretemp-6core", {{&TForm2::ComboBox10, "Package id 0"}}},
        {"amd-desktop-k10temp-2nvme", {{&TForm2::ComboBox10, "Tctl"}}},
        {"amdgpu-rx580-polaris", {{&TForm2::ComboBox11, "GPU Core"}, {&TForm2::ComboBox12, "edge"}}},
        {"intel-arc-b580-xe", {{&TForm2::ComboBox12, "pkg"}}},
        {"mixed-2pkg-coretemp-nct6779-applesmc-8cpu",
         {{&TForm2::ComboBox9, "CPU Total"}, {&TForm2::ComboBox10, "Physical id 0"}, {&TForm2::ComboBox13, "Memory Used"}}},
    };
    // Each tree is opened twice over the same service: first as a first run, then with a settings
    // file present.
    for (const Case& c : cases) {
        FirstRun = true;
        // The service is built from a captured tree under TELLVANE_FIXTURES, not from a
        // TTableProvider, so Provider is left untouched.
        const auto service = TWbemLocator(LocalNamespaces(fs::path(TELLVANE_FIXTURES) / c.Tree))
                                 .ConnectServer("localhost", TestHardwareNamespace, "", "");
        TForm2& d = OpenOver(service);
        // An empty expected text means no metric is chosen, because currentText is "" when the
        // index is -1.
        for (const auto& [combo, chosen] : c.Chosen)
            EXPECT_EQ((d.*combo)->currentText().toStdString(), chosen) << c.Tree << ": the list holding " << chosen;
        // A settings file that exists: the lists stay as they are.
        FirstRun = false;
        TForm2& again = OpenOver(service);
        // With a settings file present no first-run default is applied, so the memory list stays
        // unchosen on every tree.
        EXPECT_EQ(again.ComboBox13->currentIndex(), -1) << c.Tree << ": nothing chosen";
        // The disk list may still show a choice when it has one item only, so a tree with a single
        // disk metric passes either way.
        EXPECT_EQ(again.DiskComboBox->currentIndex() < 0 || again.DiskComboBox->count() == 1, true) << c.Tree;
    }
}

// Chosen is compared with currentText, which is "" both for index -1 and for an empty item, so ""
// does not tell those apart.
struct TDefaultCase {
    const char* Name;
    std::vector<TItem> Items;
    QComboBox* TForm2::*Combo;
    const char* Chosen; // "" for none
};

// Inherits Open, so each case builds its own machine and dialog.
class DefaultsTest : public SettingsBehaviourTest, public testing::WithParamInterface<TDefaultCase> {};

TEST_P(DefaultsTest, ChoosesWhatTheMachineLeavesNoDoubtAbout)
{
    const TDefaultCase& c = GetParam();
    TForm2& d = Open(c.Items);
    EXPECT_EQ((d.*c.Combo)->currentText(), QString::fromUtf8(c.Chosen));
}

// The network cases show the expected rules. An adapter named Wi-Fi in any letter case wins even
// over an adapter marked wireless that comes first. The first adapter marked wireless wins
// otherwise. A name such as wlan0 without the mark counts for nothing. Two processors or two
// memories leave no choice. The lambda turns each case's Name into its test name, so names must be
// unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultsTest,
    testing::Values(
        TDefaultCase{"TwoProcessorsNoChoice",
                     {{Hw, "/cpu/0", "CPU A", "Cpu"}, {Hw, "/cpu/1", "CPU B", "Cpu"}},
                     &TForm2::ComboBox1, ""},
        TDefaultCase{"FirstOfSeveralVideoCards",
                     {{Hw, "/gpu-nvidia/0", "Card N", "GpuNvidia"}, {Hw, "/gpu-amd/0", "Card A", "GpuAmd"}},
                     &TForm2::ComboBox2, "Card A"},
        TDefaultCase{"AnIntelCardIsAVideoCard",
                     {{Hw, "/gpu-intel/0000:00:02.0", "Intel Graphics [8086:A780]", "GpuIntel"},
                      {Hw, "/hwmon/acpitz", "acpitz", "Motherboard"}},
                     &TForm2::ComboBox2, "Intel Graphics [8086:A780]"},
        TDefaultCase{"WiFiInAnyCase",
                     {{Hw, "/net/a", "eth0", "Network"}, {Hw, "/net/b", "WI-FI", "Network"}},
                     &TForm2::ComboBox4, "WI-FI"},
        TDefaultCase{"TwoAdaptersWithoutWiFiNoChoice",
                     {{Hw, "/net/a", "eth0", "Network"}, {Hw, "/net/b", "wlan0", "Network"}},
                     &TForm2::ComboBox4, ""},
        TDefaultCase{"TheFirstWirelessAdapterOfALaptop",
                     {{Hw, "/nic/eth0", "eth0", "Network"},
                      {Hw, "/nic/wlp2s0", "wlp2s0", "Network", "", true},
                      {Hw, "/nic/wlx00c0", "wlx00c0", "Network", "", true}},
                     &TForm2::ComboBox4, "wlp2s0"},
        TDefaultCase{"WiFiByNameBeforeAWirelessAdapter",
                     {{Hw, "/nic/wlp2s0", "wlp2s0", "Network", "", true}, {Hw, "/nic/b", "Wi-Fi", "Network"}},
                     &TForm2::ComboBox4, "Wi-Fi"},
        TDefaultCase{"TwoMemoriesNoChoice",
                     {{Hw, "/ram/0", "Memory", "Memory"}, {Hw, "/ram/1", "Virtual Memory", "Memory"}},
                     &TForm2::ComboBox3, ""},
        TDefaultCase{"SingleLoadOfTheOnlyProcessor",
                     {{Hw, "/cpu/0", "CPU", "Cpu"}, {Sn, "/cpu/0/load/0", "CPU Total", "Load", "/cpu/0"}},
                     &TForm2::ComboBox9, "CPU Total"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsBehaviourTest, ConfiguredSensorsChooseTheirHardwareAndThemselves)
{
    // With stored identifiers, the lists pick both the hardware and the sensor from them.
    TWmiSettings s;
    s.sidCPUload = "/cpu/0/load/0";
    // The sdb identifier pulls ComboBox5 to Disk B and metric 1 to Write Rate. The sda one sets
    // ComboBox6 and its metric list ComboBox18.
    s.sidHDD1 = "/disk/sdb/throughput/0";
    s.sidHDD2 = "/disk/sda/load/0";
    s.sidRAMused = "/RAM/DATA/0"; // identifiers match ignoring letter case
    TForm2& d = Open(Desktop, s);
    EXPECT_EQ(d.ComboBox9->currentText(), "CPU Total");
    EXPECT_EQ(d.ComboBox5->currentText(), "Disk B");
    EXPECT_EQ(d.DiskComboBox->currentText(), "Write Rate");
    EXPECT_EQ(d.ComboBox6->currentText(), "Disk A");
    EXPECT_EQ(d.ComboBox18->currentText(), "Total Activity");
    EXPECT_EQ(d.ComboBox13->currentText(), "Used Memory");
    // No identifier for device 3, so ComboBox7 stays unchosen and its metric list ComboBox19 stays
    // empty.
    EXPECT_EQ(d.ComboBox7->currentIndex(), -1);
    EXPECT_TRUE(Items(d.ComboBox19).isEmpty());
}

TEST_F(SettingsBehaviourTest, PrefixOfTwoDevicesChoosesTheLastInCatalogueOrder)
{
    TWmiSettings s;
    // "/nvme/1" is also a prefix of this identifier, so both devices match it by prefix; the
    // expected choice is the later one, Drive 10.
    s.sidHDD1 = "/nvme/10/load/0";
    TForm2& d = Open({{Hw, "/nvme/1", "Drive 1", "Storage"},
                      {Sn, "/nvme/1/load/0", "Total Activity", "Load", "/nvme/1"},
                      {Hw, "/nvme/10", "Drive 10", "Storage"},
                      {Sn, "/nvme/10/load/0", "Total Activity", "Load", "/nvme/10"}},
                     s);
    EXPECT_EQ(d.ComboBox5->currentText(), "Drive 10");
    EXPECT_EQ(d.DiskComboBox->currentText(), "Total Activity");
    // Both drives offer a "Total Activity", so the identifier, not the text, proves the right
    // sensor was chosen.
    EXPECT_EQ(d.ComboSensorId(d.DiskComboBox), "/nvme/10/load/0");
}

TEST_F(SettingsBehaviourTest, ConfiguredSensorThatIsGoneSelectsNothingButTheOnlyCandidate)
{
    TWmiSettings s;
    // Neither sensor exists, so the stored identifiers choose nothing.
    s.sidCPUtemp = "/cpu/0/temperature/9";
    s.sidCPUload = "/cpu/0/load/9";
    TForm2& d = Open(Desktop, s);
    // Three loads remain candidates, so the list stays unchosen, while the single temperature is
    // chosen anyway.
    EXPECT_EQ(d.ComboBox9->currentIndex(), -1);
    EXPECT_EQ(d.ComboBox10->currentText(), "Core (Tctl)");
}

// --- the controls' reactions ---

TEST_F(SettingsBehaviourTest, NewStorageDeviceKeepsTheMetricsOfTheSameName)
{
    TForm2& d = Open(Desktop);
    // RadioButton1 is the diagram mode (DiskDiagram true shows it checked), set here before the
    // disk switch.
    d.RadioButton1->click();
    Choose(d.DiskComboBox, "Total Activity");
    Choose(d.DiskAltComboBox, "Read Rate");
    // Unchecked before the switch, so the check seen after it can only come from the switch
    // itself.
    d.CheckBox1->setChecked(false);
    Choose(d.ComboBox5, "Disk B");
    // Disk B's list holds only its own two metrics.
    EXPECT_EQ(Items(d.DiskComboBox), (QStringList{"Total Activity", "Write Rate"}));
    EXPECT_EQ(d.DiskComboBox->currentText(), "Total Activity") << "kept by name";
    // Metric 2 was Read Rate, which Disk B lacks, so it is left unchosen rather than moved to
    // another item.
    EXPECT_EQ(d.DiskAltComboBox->currentIndex(), -1) << "Disk B has no read rate";
    EXPECT_TRUE(d.CheckBox1->isChecked()) << "the metric 2 text was not empty: Activity checks the fall-off";
    Choose(d.DiskAltComboBox, "Write Rate");
    // Back on Disk A, metric 1 is kept by name again, and metric 2 still has its empty first item.
    Choose(d.ComboBox5, "Disk A");
    EXPECT_EQ(d.DiskComboBox->currentText(), "Total Activity");
    EXPECT_EQ(d.DiskAltComboBox->itemText(0), "") << "metric 2 may stay empty";
}

TEST_F(SettingsBehaviourTest, ActivityChecksTheDelayedFallOffOtherMetricsUncheckIt)
{
    TForm2& d = Open(Desktop);
    // The metrics alternate, so each step must flip the check box, which shows the reaction runs
    // on every pick.
    const std::vector<std::pair<const char*, bool>> cases{
        {"Total Activity", true}, {"Read Rate", false}, {"Total Activity", true}, {"Temperature", false}};
    for (const auto& [metric, checked] : cases) {
        Choose(d.DiskComboBox, metric);
        EXPECT_EQ(d.CheckBox1->isChecked(), checked) << metric;
    }
}

TEST_F(SettingsBehaviourTest, SyncAllMetricsCopiesTheMetricWhereADeviceOffersIt)
{
    TForm2& d = Open(Desktop);
    // Device 2 is Disk B, device 3 is Disk A on Temperature, and device 4 stays empty.
    Choose(d.ComboBox6, "Disk B");
    Choose(d.ComboBox7, "Disk A");
    Choose(d.ComboBox19, "Temperature");
    Choose(d.DiskComboBox, "Read Rate");
    // Button4 copies metric 1's choice to every other device list.
    d.Button4->click();
    // The copy is by name; where a device lacks it, its list is left unchosen, not kept on the old
    // metric.
    EXPECT_EQ(d.ComboBox18->currentIndex(), -1) << "Disk B offers no read rate";
    EXPECT_EQ(d.ComboBox19->currentText(), "Read Rate");
    // Device 4 has no device, so there is nothing to copy into.
    EXPECT_TRUE(Items(d.ComboBox20).isEmpty());
    Choose(d.DiskComboBox, "Total Activity");
    d.Button4->click();
    EXPECT_EQ(d.ComboBox18->currentText(), "Total Activity");
    EXPECT_EQ(d.ComboBox19->currentText(), "Total Activity");
    // Back to the empty item: the device's metric list empties.
    Choose(d.ComboBox6, "");
    EXPECT_TRUE(Items(d.ComboBox18).isEmpty());
}

TEST_F(SettingsBehaviourTest, CustomMetricsShowTheirDetailsAndClearAsTheUserAnswers)
{
    TWmiSettings s;
    s.sidCustom2 = "/disk/sda/temperature/0";
    TForm2& d = Open(Desktop, s);
    // Custom metric 2 shows the sensor's name in Edit3 and its type, identifier and owning
    // hardware in Memo3.
    EXPECT_EQ(d.Edit3->text(), "Temperature");
    EXPECT_EQ(d.Memo3->toPlainText(), "Type: Temperature\nId: /disk/sda/temperature/0\nOwner: Disk A");
    EXPECT_TRUE(d.Edit2->text().isEmpty());

    // The tree selection stands in for the user clicking the CPU Total node.
    d.TreeView1->SelectPosition(d.TreeView1->Catalogue().FindNodeById("/cpu/0/load/0"));
    ASSERT_TRUE(d.Button5->isEnabled());
    // Button5 assigns the tree's selection to custom metric 1.
    d.Button5->click();
    EXPECT_EQ(d.Edit2->text(), "CPU Total");
    EXPECT_EQ(d.CustomSensorId(1), "/cpu/0/load/0");

    // Clear asks while a metric is set; No keeps it, Yes clears it.
    Boxes.Answers = {false};
    d.Button6->click();
    ASSERT_EQ(Boxes.OfKind(TKind::Question).size(), 1u);
    EXPECT_EQ(Boxes.OfKind(TKind::Question)[0].Text, "This will clear the settings for custom Metric 1?");
    EXPECT_EQ(d.CustomSensorId(1), "/cpu/0/load/0");
    Boxes.Answers = {true};
    d.Button6->click();
    EXPECT_TRUE(d.Edit2->text().isEmpty());
    EXPECT_TRUE(d.Memo2->toPlainText().isEmpty());
    // Position 0 is what a cleared metric reports.
    EXPECT_EQ(d.CustomPosition(1), 0);
    EXPECT_EQ(d.CustomSensorId(1), "");
    // An empty metric clears without asking.
    Boxes.Shown.clear();
    d.Button6->click();
    EXPECT_TRUE(Boxes.Shown.empty());
    Boxes.Answers = {true};
    // Metric 2 was set from the settings, so its clear asks too, and Yes empties it.
    d.Button8->click();
    EXPECT_EQ(Boxes.OfKind(TKind::Question).at(0).Text, "This will clear the settings for custom Metric 2?");
    EXPECT_EQ(d.CustomSensorId(2), "");
}

TEST_F(SettingsBehaviourTest, CustomMetricWhoseSensorIsAbsentKeepsItsIdentifier)
{
    TWmiSettings s;
    s.sidCustom1 = "/usb/stick/temperature/0"; // a device that is unplugged now
    TForm2& d = Open(Desktop, s);
    // With no matching sensor, the edit shows the raw identifier in place of a name.
    EXPECT_EQ(d.Edit2->text(), "/usb/stick/temperature/0");
    // Position 0 is the same as for a cleared metric, yet the identifier below survives OK.
    EXPECT_EQ(d.CustomPosition(1), 0);
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(d.TempSetup.sidCustom1, "/usb/stick/temperature/0");
}

TEST_F(SettingsBehaviourTest, FailedRebuildEmptiesTheListsAndOkKeepsTheConfiguredSensors)
{
    TWmiSettings s;
    s.sidCPUload = "/cpu/0/load/0";
    s.sidCustom1 = "/cpu/0/load/1";
    TForm2& d = Open(Desktop, s);
    ASSERT_EQ(d.ComboBox9->currentText(), "CPU Total");
    // The provider starts failing only after the first build, so the reset below is the failing
    // one.
    Provider->FailFrom(1);
    d.Button3->click(); // Reset All
    ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 1u);
    // Every list is emptied, so nothing shown can point at the old tree.
    for (const QComboBox* combo : {d.ComboBox1, d.ComboBox9, d.ComboBox5, d.DiskComboBox, d.ComboBox6})
        EXPECT_EQ(combo->count(), 0) << "no position of the earlier tree is kept";
    // Custom metric 1 still shows its identifier after the failed rebuild.
    EXPECT_EQ(d.Edit2->text(), "/cpu/0/load/1");
    ASSERT_TRUE(PressOk());
    // Although the lists are empty, OK writes back the sensors configured before the failure.
    EXPECT_EQ(d.TempSetup.sidCPUload, "/cpu/0/load/0");
    EXPECT_EQ(d.TempSetup.sidCustom1, "/cpu/0/load/1");
}

TEST_F(SettingsBehaviourTest, AMachineThatCannotBeReadKeepsEveryChosenSensorAndTheSensorsPageSaysWhy)
{
    // Another machine that does not answer (or has not yet), and this one
    // listing nothing: the dialog opens without a box, and OK writes every
    // sensor back as it was.
    TWmiSettings s;
    s.sidCPUload = "/cpu/0/load/0";
    s.sidCPUtemp = "/cpu/0/temperature/0";
    s.sidRAMused = "/ram/data/0";
    s.sidNETupld = "/nic/eth0/throughput/7";
    s.sidHDD1 = "/storage/sda/load/0";
    s.sidCustom1 = "/cpu/0/load/1";
    s.Server = "nas.lan";
    // Two rounds: a provider that gives a reason for being unavailable, and, with "", a provider
    // that lists nothing.
    for (const char* why : {"The machine nas.lan:9100 cannot be reached: the connection was refused", ""}) {
        Open(Desktop, s);
        ASSERT_EQ(Dialog->ComboBox9->currentText(), "CPU Total");
        // The reason goes to the current provider; in the "" round that provider is then replaced
        // with an empty one.
        Provider->SetUnavailable(why);
        if (!*why) { // a provider that lists nothing
            Provider = std::make_shared<TTableProvider>();
            Host.Service = std::make_shared<TWbemService>(TestHardwareNamespace, Provider);
        }
        Host.RunHandler([this] { Dialog->ResetAll(); });
        // Unlike the FailFrom rebuild, neither round raises an error box.
        EXPECT_TRUE(Boxes.OfKind(TKind::Error).empty()) << why;
        EXPECT_EQ(Dialog->ComboBox9->count(), 0) << why;
        const std::string said = Dialog->Label17->text().toStdString();
        // The label on the sensors page gives the provider's reason, or a fixed sentence when
        // nothing is listed.
        EXPECT_NE(said.find(*why ? why : "The sensor provider lists no hardware."), std::string::npos) << said;
        EXPECT_NE(said.find("every sensor already chosen is kept"), std::string::npos) << said;
        // OK is accepted with empty lists, and every stored sensor and the server come back
        // unchanged.
        ASSERT_TRUE(PressOk()) << why;
        const TWmiSettings& kept = Dialog->TempSetup;
        EXPECT_EQ(kept.sidCPUload, s.sidCPUload) << why;
        EXPECT_EQ(kept.sidCPUtemp, s.sidCPUtemp) << why;
        EXPECT_EQ(kept.sidRAMused, s.sidRAMused) << why;
        EXPECT_EQ(kept.sidNETupld, s.sidNETupld) << why;
        EXPECT_EQ(kept.sidHDD1, s.sidHDD1) << why;
        EXPECT_EQ(kept.sidCustom1, s.sidCustom1) << why;
        EXPECT_EQ(kept.Server, "nas.lan") << why;
    }
    // Back: the page gives its advice again.
    Provider->AddHardware("/cpu/0", "Ryzen", "Cpu");
    Host.RunHandler([this] { Dialog->ResetAll(); });
    // With hardware listed again, the label returns to the usual advice text.
    EXPECT_EQ(Dialog->Label17->text().toStdString(), SensorsAdvice);
}

TEST_F(SettingsBehaviourTest, ARebuildFailingAsTheDialogOpensStillLoadsTheOptionsAndOkKeepsEverySetting)
{
    // Every option away from the controls' design states.
    TWmiSettings s;
    s.sidCPUload = "/cpu/0/load/0";
    s.sidGPUtemp = "/gpu/0/temperature/0";
    s.sidHDD1 = "/storage/sda/load/0";
    s.sidCustom2 = "/cpu/0/load/1";
    s.NetworkAsMbit = false;
    s.DiskHumanRead = false;
    s.DiskDiagram = true;
    s.DiskSlowPeak = true;
    s.ShowCpuBars = true;
    s.CpuTermalMax = 80;
    s.GpuTermalMax = 75;
    s.SoundDevice = 3;
    s.SoundLevel = 20;
    s.LabFlags = 3;
    // The last argument makes the provider fail from the start, so the opening ResetAll itself
    // fails.
    TForm2& d = Open(Desktop, s, {true, true}, true);
    ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 1u) << "the failure is shown";
    // The options still load from the settings despite the failure; this text stands for
    // NetworkAsMbit false.
    EXPECT_EQ(d.ComboBox17->currentText(), "bytes / Kb / Mb");
    EXPECT_EQ(d.CpuTempComboBox->currentText(), "80");
    // The title shows the level times ten: SoundLevel 20 reads "Boost: 200".
    EXPECT_EQ(d.GroupBox2->title(), "Boost: 200");
    EXPECT_TRUE(d.CheckBox2->isChecked());
    EXPECT_TRUE(d.RadioButton1->isChecked());
    ASSERT_TRUE(PressOk());
    // The whole structure is compared, so even settings with no control here must come back
    // unchanged.
    EXPECT_EQ(d.TempSetup, s) << "OK keeps every stored setting, shown or not";
}

TEST_F(SettingsBehaviourTest, TheMachinesAddressIsCheckedStoredAndAnUnencryptedOneSaidSo)
{
    TWmiSettings s;
    s.Server = "https://nas:9100";
    s.ServerCA = "/etc/ssl/home-ca.pem";
    TForm2& d = Open(Desktop, s);
    EXPECT_EQ(d.ServerEdit->text(), "https://nas:9100");
    EXPECT_EQ(d.ServerCaEdit->text(), "/etc/ssl/home-ca.pem");
    EXPECT_EQ(d.ServerNote->text(), "");

    struct Case {
        const char* Typed;
        const char* Stored; // "<refused>" when OK refuses it
        bool Unencrypted;
    };
    for (const Case& c : {Case{"  nas:9100 ", "nas:9100", true}, Case{"http://127.0.0.1:9100", "http://127.0.0.1:9100", false},
                          Case{"localhost", "", false}, Case{"", "", false}, Case{"https://render-box", "https://render-box", false},
                          Case{"ftp://nas", "<refused>", false}, Case{"http://ann:pw@nas", "<refused>", false}}) {
        // Cleared per case so the error count below covers only this case's OK.
        Boxes.Shown.clear();
        d.ServerEdit->setText(QString::fromUtf8(c.Typed));
        // setText alone updates the note, with no editing signal needed.
        EXPECT_EQ(!d.ServerNote->text().isEmpty(), c.Unencrypted) << c.Typed;
        if (c.Unencrypted) {
            EXPECT_TRUE(d.ServerNote->text().contains("A password from ~/.netrc is sent only over https://")) << c.Typed;
        }
        if (std::string(c.Stored) == "<refused>") {
            EXPECT_FALSE(PressOk()) << c.Typed;
            ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 1u) << c.Typed;
            EXPECT_TRUE(Boxes.OfKind(TKind::Error)[0].Text.starts_with("The machine's address cannot be used: ")) << c.Typed;
        } else {
            ASSERT_TRUE(PressOk()) << c.Typed;
            EXPECT_EQ(d.TempSetup.Server, c.Stored) << c.Typed;
            // The CA path is never touched by changing the address.
            EXPECT_EQ(d.TempSetup.ServerCA, "/etc/ssl/home-ca.pem");
        }
    }
}

TEST_F(SettingsBehaviourTest, APrometheusServersInstancesAreListedChosenAndCheckedOnOk)
{
    // A Prometheus server that watches two machines, a node_exporter, and a
    // server that cannot be reached; asked off the window's thread.
    std::atomic<int> asked{0};
    // The dialog calls this off the window's thread, so the counter is atomic.
    ListInstances = [&asked](const std::string& server, const std::string&) {
        ++asked;
        TMachineInstances answer;
        // A prefix match, so the retyped address with a trailing slash gets the same answer.
        if (server.starts_with("http://watch:9090")) {
            answer.Prometheus = true;
            // The machines' own names: alpha's says more than its address, beta's does not.
            answer.Instances = {{"alpha:9100", "node", "up", "", 15, "nas"}, {"beta:9100", "node", "down", "no route to host", 15, "beta"}};
        } else if (server != "nas:9100") {
            answer.Error = "the connection was refused";
        }
        return answer;
    };
    // The answer arrives from another thread, so the loop runs the event loop for up to 300 rounds
    // of 10 ms, three seconds, until the note starts with the expected text.
    const auto answered = [this](TForm2& d, const QString& note) {
        for (int i = 0; i < 300 && !d.InstanceNote->text().startsWith(note); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return d.InstanceNote->text().startsWith(note);
    };
    TWmiSettings s;
    s.Server = "http://watch:9090";
    TForm2& d = Open(Desktop, s);
    ASSERT_TRUE(answered(d, "A Prometheus server")) << d.InstanceNote->text().toStdString();
    // Each item reads "instance[, name] (job, state[: error])". For example, the beta row becomes
    // "beta:9100 (node, down: no route to host)".
    EXPECT_EQ(Items(d.InstanceComboBox), QStringList({"alpha:9100, nas (node, up)", "beta:9100 (node, down: no route to host)"}));
    EXPECT_EQ(d.InstanceComboBox->currentIndex(), 0) << "without a stored instance, the first";
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(d.TempSetup.Instance, "alpha:9100");
    // Setting the index without the activated signal is enough for OK to read the instance.
    d.InstanceComboBox->setCurrentIndex(1);
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(d.TempSetup.Instance, "beta:9100") << "a machine that is down may be chosen: it comes back by itself";
    // The same server written another way keeps the machine chosen on it.
    s.Instance = "beta:9100";
    TForm2& same = Open(Desktop, s);
    ASSERT_TRUE(answered(same, "A Prometheus server"));
    same.ServerEdit->setText("http://watch:9090/");
    // The note already reads "A Prometheus server" from the first answer, so a fixed second of
    // events lets the retyped address be asked before waiting on the note again.
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answered(same, "A Prometheus server"));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(same.TempSetup.Instance, "beta:9100") << "retyping the same server switched the machine";
    s.Instance.clear();

    // A stored instance the server no longer watches stays shown, and OK says so.
    s.Instance = "gamma:9100";
    TForm2& again = Open(Desktop, s);
    ASSERT_TRUE(answered(again, "A Prometheus server"));
    // The stored instance stays in the list, marked as unwatched, rather than being swapped for a
    // watched one.
    EXPECT_EQ(again.InstanceComboBox->currentText(), "gamma:9100 (not watched by the server)");
    Boxes.Shown.clear();
    EXPECT_FALSE(PressOk());
    ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 1u);
    EXPECT_EQ(Boxes.OfKind(TKind::Error)[0].Text, "The instance gamma:9100 is not watched by the Prometheus server.");

    // A node_exporter has no instances; a server that cannot be reached keeps the stored one.
    again.ServerEdit->setText("nas:9100");
    ASSERT_TRUE(answered(again, "A node_exporter"));
    EXPECT_FALSE(again.InstanceComboBox->isEnabled());
    ASSERT_TRUE(PressOk());
    // Against an exporter, OK stores no instance.
    EXPECT_EQ(again.TempSetup.Instance, "");
    s.Server = "http://far:9090";
    s.Instance = "nas.lan:9100";
    TForm2& far = Open(Desktop, s);
    ASSERT_TRUE(answered(far, "The machine cannot be reached: the connection was refused"));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(far.TempSetup.Instance, "nas.lan:9100") << "never lost because the server did not answer";
    // Four dialogs opened with a server each ask at least once; retyping can add more asks.
    EXPECT_GE(asked.load(), 4);
}

// Where the instance label is relabelled to the host's name, two jobs watch
// the instance "shared": each is a machine, and the dialog stores both parts.
TEST_F(SettingsBehaviourTest, AnInstanceThatSeveralJobsWatchIsChosenWithItsJob)
{
    // "shared" appears under two jobs, and that pair is what makes the choice ambiguous.
    ListInstances = [](const std::string& server, const std::string&) {
        TMachineInstances answer;
        if (server.starts_with("http://watch:9090")) {
            answer.Prometheus = true;
            answer.Instances = {{"shared", "node", "up", "", 15}, {"shared", "hw", "up", "", 15}, {"other", "node", "up", "", 15}};
        } else {
            answer.Error = "<html><b>502 Bad Gateway</b></html>"; // a proxy's page
        }
        return answer;
    };
    // Until the note says what the server answered.
    const auto answered = [](TForm2& d) {
        const auto said = [&d] {
            const QString note = d.InstanceNote->text();
            return note.startsWith("A Prometheus server") || note.startsWith("Several jobs") || note.startsWith("The machine cannot");
        };
        for (int i = 0; i < 300 && !said(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return said();
    };
    struct TCase {
        const char* Instance;
        const char* Job;
        int Shown;          // the item chosen when the list comes; -1: none, the user is asked
        const char* StoredJob; // after OK; nothing: OK refuses
    };
    // A stored "shared" with no job leaves the list unchosen. With a job it picks that row (hw at
    // 1, node at 0). The unique "other" picks row 2 and stores its job node although none was
    // stored.
    for (const TCase& c : {TCase{"shared", "", -1, nullptr}, TCase{"shared", "hw", 1, "hw"}, TCase{"shared", "node", 0, "node"},
                           TCase{"other", "", 2, "node"}}) {
        SCOPED_TRACE(std::string(c.Instance) + "/" + c.Job);
        TWmiSettings s;
        s.Server = "http://watch:9090";
        s.Instance = c.Instance;
        s.Job = c.Job;
        TForm2& d = Open(Desktop, s);
        ASSERT_TRUE(answered(d));
        EXPECT_EQ(Items(d.InstanceComboBox), QStringList({"shared (node, up)", "shared (hw, up)", "other (node, up)"}));
        EXPECT_EQ(d.InstanceComboBox->currentIndex(), c.Shown);
        Boxes.Shown.clear();
        if (!c.StoredJob) {
            EXPECT_EQ(d.InstanceNote->text(), "Several jobs watch shared: choose the one to show.");
            EXPECT_FALSE(PressOk());
            ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 1u);
            EXPECT_EQ(Boxes.OfKind(TKind::Error)[0].Text, "Choose the machine to show: several jobs watch its instance.");
            // Choosing the hw row settles the ambiguity, and OK then stores both parts.
            d.InstanceComboBox->setCurrentIndex(1);
            ASSERT_TRUE(PressOk());
            EXPECT_EQ(d.TempSetup.Instance, "shared");
            EXPECT_EQ(d.TempSetup.Job, "hw");
            continue;
        }
        ASSERT_TRUE(PressOk());
        EXPECT_EQ(d.TempSetup.Instance, c.Instance);
        EXPECT_EQ(d.TempSetup.Job, c.StoredJob) << "the dialog stores what it shows";
    }
    // A server that cannot be reached keeps both parts of the stored machine.
    TWmiSettings s;
    s.Server = "http://far:9090";
    s.Instance = "shared";
    s.Job = "hw";
    TForm2& far = Open(Desktop, s);
    ASSERT_TRUE(answered(far));
    // Unreachable: the stored pair is shown as "instance (job)" with no state.
    EXPECT_EQ(far.InstanceComboBox->currentText(), "shared (hw)");
    EXPECT_EQ(far.InstanceNote->text(), "The machine cannot be reached: <html><b>502 Bad Gateway</b></html>");
    EXPECT_EQ(far.InstanceNote->textFormat(), Qt::PlainText) << "a proxy's page is shown as the text it is";
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(far.TempSetup.Instance, "shared");
    EXPECT_EQ(far.TempSetup.Job, "hw");
}

// While the page "Machine" shows, its server is asked again every few
// seconds: a machine that goes down says so without the address being edited.
TEST_F(SettingsBehaviourTest, TheMachinePageSaysWhenAMachineGoesDownWhileItShows)
{
    std::atomic<int> asked{0};
    ListInstances = [&asked](const std::string&, const std::string&) {
        TMachineInstances answer;
        answer.Prometheus = true;
        // The first answer is up and every later one down, so a second ask is needed to see the
        // change.
        const bool down = ++asked > 1;
        answer.Instances = {{"nas:9100", "node", down ? "down" : "up", down ? "connection refused" : "", 15}};
        return answer;
    };
    TWmiSettings s;
    s.Server = "http://watch:9090";
    s.Instance = "nas:9100";
    TForm2& d = Open(Desktop, s);
    // The dialog is shown and the Machine page made current, so the repeated asking can start.
    d.show();
    d.PageControl1->setCurrentWidget(d.TabSheet4);
    const auto shows = [&d](const QString& text, int ms) {
        for (int i = 0; i < ms / 10 && d.InstanceComboBox->currentText() != text; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return d.InstanceComboBox->currentText() == text;
    };
    ASSERT_TRUE(shows("nas:9100 (node, up)", 3000)) << d.InstanceComboBox->currentText().toStdString();
    // The wait covers one refresh period plus three seconds for the second answer.
    EXPECT_TRUE(shows("nas:9100 (node, down: connection refused)", InstanceRefreshMs + 3000))
        << d.InstanceComboBox->currentText().toStdString();
    // The note still reads as an answer, so no "Asking" text replaced it between the two answers.
    EXPECT_TRUE(d.InstanceNote->text().startsWith("A Prometheus server")) << "no \"Asking\" between two answers";
    // Another page: no more questions.
    d.PageControl1->setCurrentWidget(d.TabSheet1);
    const int before = asked;
    // Waits a refresh period plus one second with another page current.
    for (int i = 0; i < (InstanceRefreshMs + 1000) / 10; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One extra ask is allowed, for a request already under way when the page changed.
    EXPECT_LE(asked.load(), before + 1);
    d.hide();
}

// --- OK: the checks and what is stored ---

TEST_F(SettingsBehaviourTest, OkChecksThePairsInOrderAndStoresNothingOnAFailure)
{
    // The two throughput sensors share the name "Speed", which lets the network check be tested on
    // names alone.
    const std::vector<TItem> machine{
        {Hw, "/ram", "Memory", "Memory"},
        {Sn, "/ram/data/0", "Used Memory", "Data", "/ram"},
        {Sn, "/ram/data/1", "Available Memory", "Data", "/ram"},
        {Hw, "/net/a", "eth0", "Network"},
        {Sn, "/net/a/throughput/0", "Speed", "Throughput", "/net/a"},
        {Sn, "/net/a/throughput/1", "Speed", "Throughput", "/net/a"}, // two sensors of one name
        {Hw, "/disk/a", "Disk A", "Storage"},
        {Sn, "/disk/a/load/0", "Total Activity", "Load", "/disk/a"},
    };
    struct TCase {
        const char* Name;
        std::function<void(TForm2&)> Set;
        const char* Message; // nothing: accepted
    };
    const std::vector<TCase> cases{
        {"memory pair", [](TForm2& d) { Choose(d.ComboBox13, "Used Memory"); Choose(d.ComboBox14, "Used Memory"); },
         "Memory metric settings for User and Free cannot be the same."},
        {"both memory lists empty", [](TForm2& d) { d.ComboBox13->setCurrentIndex(-1); d.ComboBox14->setCurrentIndex(-1); },
         nullptr},
        {"network sensors of one name",
         [](TForm2& d) { d.ComboBox15->setCurrentIndex(0); d.ComboBox16->setCurrentIndex(1); },
         "Network metric settings for Upload and Download cannot be the same."},
        {"disk pair with four bars", [](TForm2& d) { d.DiskAltComboBox->setCurrentIndex(1); }, nullptr},
        {"disk pair with one diagram",
         [](TForm2& d) { d.RadioButton1->click(); d.DiskAltComboBox->setCurrentIndex(1); },
         "Disk metric settings cannot be the same. Metric 2 is optional."},
    };
    // Each case gets a fresh dialog, so no case inherits another's choices.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm2& d = Open(machine);
        // The base state passes every check: distinct memory metrics and an empty download list.
        Choose(d.ComboBox13, "Used Memory");
        Choose(d.ComboBox14, "Available Memory");
        d.ComboBox16->setCurrentIndex(-1);
        c.Set(d);
        // A copy from before OK, to show a refused OK changed nothing.
        const TWmiSettings before = d.TempSetup;
        Boxes.Shown.clear();
        const bool accepted = PressOk();
        // The two memory lists may both be empty. The two network sensors have different
        // identifiers yet the same name and are refused. The disk case sets metric 2 to its first
        // real item, Total Activity, the same as metric 1: accepted with four bars, refused with
        // one diagram.
        EXPECT_EQ(accepted, c.Message == nullptr);
        if (c.Message) {
            // Exactly one box, so a refusal reports only its first failing pair.
            ASSERT_EQ(Boxes.Shown.size(), 1u);
            EXPECT_EQ(Boxes.Shown[0].Kind, TKind::Error);
            EXPECT_EQ(Boxes.Shown[0].Text, c.Message);
            EXPECT_EQ(d.TempSetup, before) << "nothing stored";
        }
    }
}

TEST_F(SettingsBehaviourTest, OkStoresEverySettingFromTheControls)
{
    TWmiSettings s;
    s.CpuTermalMax = 60; // not in the list: kept
    s.GpuTermalMax = 85;
    s.LabFlags = 3 | 8;
    s.DiskDiagram = true;
    s.NetworkAsMbit = false;
    s.DiskHumanRead = false;
    s.ShowCpuBars = true;
    s.DiskSlowPeak = true;
    s.sidNETdown = "/net/eth0/throughput/1";
    TForm2& d = Open(Desktop, s, {true, false}); // no compositor: no accent background
    // 60 is not a list item, so nothing is chosen, yet r.CpuTermalMax below is still 60.
    EXPECT_EQ(d.CpuTempComboBox->currentIndex(), -1);
    EXPECT_EQ(d.GpuTempComboBox->currentText(), "85");
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_EQ(d.ComboBox17->currentText(), "bytes / Kb / Mb");
    EXPECT_EQ(d.ComboBox22->currentText(), "Original values");
    EXPECT_TRUE(d.CheckBox1->isChecked()) << "the stored fall-off wins over the Activity rule";
    // With the second effect flag false, the box shows its stored bit checked but cannot be
    // changed.
    EXPECT_TRUE(d.cbTest2->isChecked());
    EXPECT_FALSE(d.cbTest2->isEnabled());

    Choose(d.ComboBox9, "CPU Total");
    Choose(d.ComboBox15, "Upload Speed");
    Choose(d.DiskComboBox, "Read Rate");
    // The GPU limit comes from the list text: "70" is stored as 70.
    Choose(d.GpuTempComboBox, "70");
    d.CheckBox2->setChecked(false);
    ASSERT_TRUE(PressOk());
    const TWmiSettings& r = d.TempSetup;
    EXPECT_EQ(r.sidCPUload, "/cpu/0/load/0");
    EXPECT_EQ(r.sidCPUtemp, "/cpu/0/temperature/0");
    EXPECT_EQ(r.sidGPUload, "") << "no video card";
    EXPECT_EQ(r.sidNETupld, "/net/eth0/throughput/0");
    EXPECT_EQ(r.sidNETdown, "/net/eth0/throughput/1");
    EXPECT_EQ(r.sidHDD1, "/disk/sda/throughput/0");
    EXPECT_EQ(r.sidHDD1Alt, "") << "the empty first item of metric 2";
    EXPECT_EQ(r.sidHDD2, "");
    EXPECT_EQ(r.CpuTermalMax, 60);
    EXPECT_EQ(r.GpuTermalMax, 70);
    // Stored 3|8 = 11 comes back as 1: only the bit still offered survives.
    EXPECT_EQ(r.LabFlags, 1) << "the accent background is not offered; other bits drop";
    EXPECT_TRUE(r.DiskDiagram);
    EXPECT_FALSE(r.NetworkAsMbit);
    EXPECT_FALSE(r.DiskHumanRead);
    EXPECT_FALSE(r.ShowCpuBars);
    EXPECT_FALSE(r.DiskSlowPeak) << "choosing the read rate unchecked it, and the disabled box is stored";
    EXPECT_EQ(r.SoundDevice, -1) << "no recording devices listed";
    // Nothing moved the slider, so the loaded level 9 is stored as it was.
    EXPECT_EQ(r.SoundLevel, 9);
}

TEST_F(SettingsBehaviourTest, SliderKeysWheelAndThumbRaiseTheBoostTowardsItsTopMarkAndActAtOnce)
{
    TForm2& d = Open(Desktop);
    QSlider* slider = d.TrackBar1;
    // Host.SoundLevel shows the level the dialog applied, 9 at opening, and the title reads it
    // times ten.
    EXPECT_EQ(Host.SoundLevel, 9) << "the loaded level";
    EXPECT_EQ(d.GroupBox2->title(), "Boost: 90");

    // The thumb stands beside the mark of its boost: "- 200" at the top, "- 0" at the bottom.
    const auto thumbCentre = [slider] {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        // As QSlider tells its style: a vertical slider runs upwards unless inverted.
        option.upsideDown = !slider->invertedAppearance();
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center().y() +
               slider->y();
    };
    // The distance from the thumb's centre to the vertical middle of a mark label.
    const auto distanceTo = [&](const QLabel* mark) { return std::abs(thumbCentre() - (mark->y() + mark->height() / 2)); };
    // 20 is the top level, which should sit nearest the "- 200" mark.
    slider->setValue(20);
    EXPECT_LT(distanceTo(d.Label30), distanceTo(d.Label32)) << "boost 200 beside \"- 200\"";
    slider->setValue(0);
    EXPECT_LT(distanceTo(d.Label32), distanceTo(d.Label30)) << "boost 0 beside \"- 0\"";

    struct Step {
        const char* What;
        std::function<void()> Do;
        int Level;
    };
    // angleDelta 120 is one wheel notch; the event is sent to the slider directly, as a real wheel
    // over it would be.
    const auto wheel = [slider](int delta) {
        QWheelEvent event(QPointF(10, 30), slider->mapToGlobal(QPointF(10, 30)), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &event);
    };
    // Starts at 9 so the steps below reach both ends.
    slider->setValue(9);
    // Each step must change the level at once. Up adds one (9 to 10), PageUp reaches the top 20,
    // and Down gives 19. One wheel notch moves three under Qt's default of three lines per notch,
    // so 19 becomes 16 and back to 19. End and Home jump to 20 and 0.
    for (const Step& step : {Step{"up key", [slider] { QTest::keyClick(slider, Qt::Key_Up); }, 10},
                             Step{"page up", [slider] { QTest::keyClick(slider, Qt::Key_PageUp); }, 20},
                             Step{"down key", [slider] { QTest::keyClick(slider, Qt::Key_Down); }, 19},
                             Step{"wheel down", [&] { wheel(-120); }, 16},
                             Step{"wheel up", [&] { wheel(120); }, 19},
                             Step{"end", [slider] { QTest::keyClick(slider, Qt::Key_End); }, 20},
                             Step{"home", [slider] { QTest::keyClick(slider, Qt::Key_Home); }, 0}}) {
        step.Do();
        EXPECT_EQ(Host.SoundLevel, step.Level) << step.What << ": the meter follows at once";
        EXPECT_EQ(d.GroupBox2->title(), QStringLiteral("Boost: %1").arg(step.Level * 10)) << step.What;
    }
    // The value at OK is what gets stored.
    slider->setValue(12);
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(d.TempSetup.SoundLevel, 12);
}

TEST_F(SettingsBehaviourTest, ProcessorWithoutAChoiceStoresEmptyIdentifiers)
{
    TWmiSettings s;
    // The stored identifiers point at a processor this machine lacks.
    s.sidCPUload = "/cpu/9/load/0";
    s.sidCPUtemp = "/cpu/9/temperature/0";
    TForm2& d = Open({{Hw, "/cpu/0", "CPU A", "Cpu"}, {Hw, "/cpu/1", "CPU B", "Cpu"}}, s);
    // Two processors and no match leave the processor list unchosen.
    ASSERT_EQ(d.ComboBox1->currentIndex(), -1);
    ASSERT_TRUE(PressOk());
    // Unlike a custom metric's absent sensor, the processor's sensors store empty identifiers.
    EXPECT_EQ(d.TempSetup.sidCPUload, "");
    EXPECT_EQ(d.TempSetup.sidCPUtemp, "");
}

} // namespace
