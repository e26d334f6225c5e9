// The sensor catalogue: its sort, its look-ups and owner paths, and the tree
// built from a provider the test controls and from captured machines.

#include "HardwareProvider.h"
#include "SensorCatalogue.h"
#include "TestProvider.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a bare node with only text and icon, no parent or data, so the comparison cases below
// depend on nothing but those two fields.
TCatalogueNode Node(std::string text, int icon)
{
    TCatalogueNode node;
    node.Text = std::move(text);
    node.ImageIndex = icon;
    return node;
}

// The result is the expected sign of comparing first to second; the test also swaps the pair and
// expects the negated sign, so a case with result 0 must be equal both ways.
struct CompareCase {
    const char* first;
    int firstIcon;
    const char* second;
    int secondIcon;
    int result;
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, OrdersByIconThenKeyThenNumber)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(TreeView1Compare(Node(c.first, c.firstIcon), Node(c.second, c.secondIcon)), c.result);
    EXPECT_EQ(TreeView1Compare(Node(c.second, c.secondIcon), Node(c.first, c.firstIcon)), -c.result) << "symmetric";
}

// Icon decides before text: "Zeta" with icon 1 sorts before "Alpha" with icon 3. With equal icons,
// the key before "#" decides ("CPU (Temperature)" before "Temperature "). Then the number decides,
// compared as an integer, so 9 comes before 10 although "1" sorts before "9" as text. "Core #1"
// and "Core #1 max" tie at 0 because key and number match and the rest is ignored. Byte order puts
// "C" (0x43) before "c" (0x63).
INSTANTIATE_TEST_SUITE_P(
    Siblings, CompareTest,
    testing::Values(CompareCase{"Zeta (Voltage)", 1, "Alpha (Temperature)", 3, -1},
                    CompareCase{"Unknown (Current)", 0, "Alpha (Voltage)", 1, -1},
                    CompareCase{"CPU (Temperature)", 3, "Temperature #9 (Temperature)", 3, -1},
                    CompareCase{"Temperature #9 (Temperature)", 3, "Temperature #10 (Temperature)", 3, -1},
                    CompareCase{"Fan #2 (Fan)", 8, "Fan #10 (Fan)", 8, -1},
                    CompareCase{"Core #1 (Load)", 4, "Core #1 max (Load)", 4, 0},
                    CompareCase{"Core", 4, "Core Max", 4, -1},        // a key that is a prefix comes first
                    CompareCase{"core (Load)", 4, "Core (Load)", 4, 1}, // ordinal: upper case first
                    // Our choice: "#" without an integer is a text without a number, before the numbered ones.
                    CompareCase{"Fan # (Fan)", 8, "Fan #1 (Fan)", 8, -1},
                    CompareCase{"Fan #x (Fan)", 8, "Fan #2 (Fan)", 8, -1},
                    CompareCase{"Fan #x (Fan)", 8, "Fan #y (Fan)", 8, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The key is the text before the first "#", or the whole text when there is none; the number is
// empty when nothing follows "#", when a non-blank character follows the digits, or when the
// digits overflow an int.
TEST(SplitNumber, KeyBeforeTheFirstHashAndTheIntegerUpToTheBlank)
{
    EXPECT_EQ(SplitNumber("Fan #10 (Fan)").Key, "Fan ");
    EXPECT_EQ(SplitNumber("Fan #10 (Fan)").Number, 10);
    EXPECT_EQ(SplitNumber("CPU Core #3").Number, 3);
    EXPECT_EQ(SplitNumber("Memory (Load)").Key, "Memory (Load)");
    EXPECT_FALSE(SplitNumber("Memory (Load)").Number);
    EXPECT_FALSE(SplitNumber("Fan #").Number);
    EXPECT_FALSE(SplitNumber("Fan #1a (Fan)").Number);
    EXPECT_FALSE(SplitNumber("Fan #99999999999999999999999").Number) << "too large for an integer";
}

// Each test fills the provider first and then calls Build, which reads the provider through the
// service.
class CatalogueTest : public testing::Test {
protected:
    void Build() { BuildCatalogue(Catalogue, Service); }
    // Every node as "depth:text", in position order.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> out;
        for (const TCatalogueNode* node : Catalogue.Nodes()) {
            int depth = 0;
            // Depth counts parent links, so groups are 0, hardware is 1 and deeper levels follow.
            for (const TCatalogueNode* p = node->Parent; p; p = p->Parent) ++depth;
            out.push_back(std::to_string(depth) + ":" + node->Text);
        }
        return out;
    }

    // Held by shared pointer so the test can still change what the provider answers after the
    // service has been built around it.
    std::shared_ptr<TTableProvider> Provider = std::make_shared<TTableProvider>();
    TWbemService Service{TestHardwareNamespace, Provider};
    TSensorCatalogue Catalogue;
};

TEST_F(CatalogueTest, AMachineThatListsNothingOrCannotBeReadIsACatalogueThatCouldNotBeBuilt)
{
    // No machine has nothing: an empty listing is no tree to choose from.
    EXPECT_THROW(Build(), ECatalogueUnavailable);
    // A failed build leaves the catalogue empty: look-ups return -1 and NodeAt returns nullptr
    // instead of a stale tree.
    EXPECT_TRUE(Catalogue.Empty());
    EXPECT_EQ(Catalogue.FindNodeById(""), -1);
    EXPECT_EQ(Catalogue.NodeAt(0), nullptr);

    // Another machine that does not answer says why, whatever it listed last.
    Provider->AddHardware("/cpu/0", "Ryzen", "Cpu");
    Provider->SetUnavailable("The machine nas.lan:9100 cannot be reached: the connection was refused");
    try {
        Build();
        ADD_FAILURE() << "built";
    } catch (const ECatalogueUnavailable& e) {
        // The provider's reason is kept word for word and followed by a fixed sentence, even
        // though a hardware entry was added before the failure.
        EXPECT_EQ(std::string(e.what()), "The machine nas.lan:9100 cannot be reached: the connection was refused. "
                                         "The sensors cannot be listed now; every sensor already chosen is kept.");
    }
    EXPECT_TRUE(Catalogue.Empty());
    // Once the reason is withdrawn, the same provider builds a non-empty catalogue, so an earlier
    // failure does not block a later Build.
    Provider->SetUnavailable("");
    Build();
    EXPECT_FALSE(Catalogue.Empty());
}

TEST_F(CatalogueTest, GroupsHardwareAndSensorsInTheOrdersRealMachinesRarelyGive)
{
    Provider->AddHardware("/cpu/0", "Ryzen A", "Cpu");
    // Listed before its parent, this child ends up under its type group "SuperIO" rather than
    // under Board, while Late Child, listed after Board, nests under it.
    Provider->AddHardware("/sub/1", "Early Child", "SuperIO", "/board"); // listed before its parent
    Provider->AddHardware("/board", "Board", "Motherboard");
    Provider->AddHardware("/sub/2", "Late Child", "SuperIO", "/board");
    // The type in lower case joins the "Cpu" group, so groups match types regardless of letter
    // case.
    Provider->AddHardware("/cpu/1", "Ryzen B", "cpu");
    Provider->AddHardware("/odd", "Odd Device", "Toaster"); // a type the table does not know
    Provider->SetSensor("/cpu/0/t/0", "Temperature #10", "Temperature", 50, "/cpu/0");
    Provider->SetSensor("/cpu/0/t/1", "Temperature #9", "Temperature", 50, "/cpu/0");
    Provider->SetSensor("/cpu/0/t/2", "CPU", "Temperature", 50, "/cpu/0");
    // The sensor still lands under Ryzen A, so owner identifiers also match regardless of case.
    Provider->SetSensor("/cpu/0/l/0", "Total", "Load", 5, "/CPU/0"); // the owner's identifier in other letter case
    Provider->SetSensor("/cpu/0/x/0", "Current", "Amperes", 1, "/cpu/0");
    Provider->SetSensor("/gone/0", "Orphan", "Load", 1, "/gone");
    Provider->SetSensor("/sub/2/v/0", "Vcore", "Voltage", 1.2, "/sub/2");
    Build();
    // Under Ryzen A the sensors sort by icon first: Current, with the unknown type's icon 0, comes
    // before the Temperature sensors (icon 3), and Total (Load, icon 4) comes last. The groups are
    // Cpu, Motherboard, SuperIO and Toaster, in that order.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"0:Cpu", "1:Ryzen A", "2:Current (Amperes)", "2:CPU (Temperature)",
                                                   "2:Temperature #9 (Temperature)", "2:Temperature #10 (Temperature)",
                                                   "2:Total (Load)", "1:Ryzen B", "0:Motherboard", "1:Board",
                                                   "2:Late Child", "3:Vcore (Voltage)", "0:SuperIO", "1:Early Child",
                                                   "0:Toaster", "1:Odd Device"}));
    const TCatalogueNode& current = *Catalogue.NodeAt(2);
    EXPECT_EQ(current.ImageIndex, 0) << "an unknown type shows the folder";
    // The data keeps the sensor's identifier, bare name, owner identifier and type, apart from the
    // displayed "name (type)" text.
    EXPECT_EQ(*current.Data, (TSensorData{"/cpu/0/x/0", "Current", "/cpu/0", "Amperes"}));
    EXPECT_EQ(Catalogue.NodeAt(6)->ImageIndex, 4);
    EXPECT_EQ(Catalogue.FindNodeById("/gone/0"), -1) << "a sensor without its owner is left out";
    // Counting from the top, 0 Cpu, 1 Ryzen A, 2 to 6 its sensors, 7 Ryzen B; the upper-case
    // identifier still finds it.
    EXPECT_EQ(Catalogue.FindNodeById("/CPU/1"), 7);
    EXPECT_EQ(Catalogue.FindGroupNode("CPU"), 0);
    EXPECT_EQ(Catalogue.FindGroupNode("Ryzen A"), -1) << "hardware nodes are no groups";
    EXPECT_EQ(Catalogue.FindNodeById(""), -1) << "an empty identifier matches nothing";
    EXPECT_EQ(Catalogue.PositionOf(Catalogue.NodeAt(11)), 11);
}

TEST_F(CatalogueTest, OwnerPathsEndAtAMissingOwnerOrACycle)
{
    Provider->AddHardware("/board", "Board", "Motherboard");
    Provider->AddHardware("/board/sio", "NCT6779D", "SuperIO", "/board");
    Provider->AddHardware("/lost", "Lost Chip", "SuperIO", "/nowhere");
    Provider->AddHardware("/a", "A", "Fans", "/b");
    Provider->AddHardware("/b", "B", "Fans", "/a");
    Provider->SetSensor("/board/t", "System", "Temperature", 30, "/board");
    Provider->SetSensor("/board/sio/v", "Vcore", "Voltage", 1, "/board/sio");
    Provider->SetSensor("/lost/v", "AVCC", "Voltage", 3.3, "/lost");
    Provider->SetSensor("/a/f", "Fan #1", "Fan", 900, "/a");
    Build();
    // Looks up the sensor's node by identifier and asks for the chain of owner names above it.
    const auto path = [&](const char* id) { return Catalogue.OwnerPath(*Catalogue.NodeAt(Catalogue.FindNodeById(id))); };
    EXPECT_EQ(path("/board/t"), "Board");
    EXPECT_EQ(path("/board/sio/v"), "Board / NCT6779D");
    EXPECT_EQ(path("/lost/v"), "Lost Chip") << "ends where an owner is unknown";
    // A's owner is B and B's owner is A again, so the walk stops at the repeat and joins the names
    // outermost first: "B / A".
    EXPECT_EQ(path("/a/f"), "B / A") << "a cycle ends at the first owner met twice";
    // FindOwner gives the owner's name and its own parent identifier; Board has no parent.
    EXPECT_EQ(Catalogue.FindOwner("/BOARD"), (std::pair<std::string, std::string>{"Board", ""}));
    EXPECT_FALSE(Catalogue.FindOwner("/none"));
}

TEST_F(CatalogueTest, FailingQueryLeavesTheSortedNodesSoFarAndRaises)
{
    Provider->AddHardware("/cpu/0", "Processor", "Cpu");
    Provider->SetSensor("/cpu/0/b", "B", "Load", 1, "/cpu/0");
    // The hardware query succeeds, so the groups and hardware nodes are already placed and sorted
    // when the sensor query throws.
    Provider->FailFrom(2); // the hardware is read, the sensors fail
    EXPECT_THROW(Build(), std::runtime_error);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"0:Cpu", "1:Processor"}));
}

TEST(CatalogueOfAMachine, EveryHardwareAndSensorUnderItsGroupAndOwner)
{
    for (const char* tree : {"mixed-2pkg-coretemp-nct6779-applesmc-8cpu", "amdgpu-rx580-polaris"}) {
        // Reads a captured machine from its fixture directory instead of the table the other tests
        // fill.
        auto provider = std::make_shared<THardwareProvider>(std::string(TELLVANE_FIXTURES) + "/" + tree);
        const TWbemService service(TestHardwareNamespace, provider);
        TSensorCatalogue catalogue;
        BuildCatalogue(catalogue, service);
        const auto sample = provider->Sample();
        std::size_t hardware = 0, sensors = 0;
        for (const TCatalogueNode* node : catalogue.Nodes()) {
            if (!node->Data) {
                EXPECT_EQ(node->Parent, nullptr) << tree << ": groups are top-level";
                continue;
            }
            // A sensor's text ends in " (type)" while a hardware node's name does not, which is
            // how the loop tells the two apart.
            const bool isSensor = node->Text.ends_with(" (" + node->Data->aType + ")");
            isSensor ? ++sensors : ++hardware;
            if (isSensor) {
                ASSERT_NE(node->Parent->Data, nullptr);
                EXPECT_EQ(node->Parent->Data->Id, node->Data->ParentId) << tree;
            }
            // Siblings must already be in the order the comparator gives, at every level below the
            // groups.
            for (std::size_t i = 1; i < (node->Parent ? node->Parent->Children.size() : 0); ++i)
                EXPECT_LE(TreeView1Compare(*node->Parent->Children[i - 1], *node->Parent->Children[i]), 0) << tree;
        }
        // The counts equal the captured sample's, so no hardware or sensor is dropped or added for
        // these machines.
        EXPECT_EQ(hardware, sample->Hardware.size()) << tree;
        EXPECT_EQ(sensors, sample->Sensors.size()) << tree;
        // Strictly ascending text means the groups are distinct and in byte order.
        for (std::size_t i = 1; i < catalogue.Roots().size(); ++i)
            EXPECT_LT(catalogue.Roots()[i - 1]->Text, catalogue.Roots()[i]->Text) << tree << ": groups in order";
    }
}

} // namespace
