/*
 * Builds and searches the sensor catalogue tree. Each node is owned by its parent's Children, or
 * by FRoots at the top; the flat pre-order listing that positions index into is built only when
 * asked for and dropped by every call that changes the tree, so positions and lookups always
 * follow its current shape. BuildCatalogue adds the hardware, each under its parent hardware when
 * that was already added, otherwise under a group for its type; it then adds each sensor under its
 * owner and sorts the tree on every exit.
 */
#include "SensorCatalogue.h"

#include "AsciiText.h"
#include "SensorTypes.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

namespace {

// Empty texts are equal; an empty text never equals a non-empty one.
bool SameId(std::string_view a, std::string_view b) { return SameTextIgnoringAsciiCase(a, b); }

// Pre-order: a node comes before its children, which come before its next sibling.
void Collect(const std::vector<std::unique_ptr<TCatalogueNode>>& level, std::vector<TCatalogueNode*>& out)
{
    for (const auto& node : level) {
        out.push_back(node.get());
        Collect(node->Children, out);
    }
}

// A stable sort keeps the provider's order among nodes that compare equal; then each node's
// children are sorted the same way.
void SortLevel(std::vector<std::unique_ptr<TCatalogueNode>>& level)
{
    std::stable_sort(level.begin(), level.end(),
                     [](const auto& a, const auto& b) { return TreeView1Compare(*a, *b) < 0; });
    for (auto& node : level) SortLevel(node->Children);
}

} // namespace

TSplitText SplitNumber(std::string_view text)
{
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) return {text, std::nullopt};
    std::string_view rest = text.substr(hash + 1);
    // The number ends at the first blank: "Fan #2 front" leaves "2".
    rest = rest.substr(0, rest.find(' '));
    long long number = 0;
    const char* begin = rest.data();
    // from_chars takes no leading '+', so it is skipped here: "#+3" gives 3.
    if (!rest.empty() && *begin == '+') ++begin;
    const auto [end, ec] = std::from_chars(begin, rest.data() + rest.size(), number);
    // Nothing after the "#", trailing characters or an overflow give no number, yet the key still
    // ends at the "#": "Core #1a" gives key "Core " and no number.
    if (rest.empty() || ec != std::errc{} || end != rest.data() + rest.size()) return {text.substr(0, hash), std::nullopt};
    return {text.substr(0, hash), number};
}

int TreeView1Compare(const TCatalogueNode& node1, const TCatalogueNode& node2)
{
    if (node1.ImageIndex != node2.ImageIndex) return node1.ImageIndex < node2.ImageIndex ? -1 : 1;
    const TSplitText a = SplitNumber(node1.Text);
    const TSplitText b = SplitNumber(node2.Text);
    // string_view comparison is by bytes, hence case-sensitive.
    if (const int keys = a.Key.compare(b.Key); keys != 0) return keys < 0 ? -1 : 1;
    // Of equal keys, the text without a number sorts first.
    if (a.Number.has_value() != b.Number.has_value()) return a.Number ? 1 : -1;
    if (!a.Number || *a.Number == *b.Number) return 0;
    return *a.Number < *b.Number ? -1 : 1;
}

void TSensorCatalogue::Clear()
{
    FRoots.clear();
    FOrder.reset();
}

const std::vector<TCatalogueNode*>& TSensorCatalogue::Nodes() const
{
    // The list is built here on the first call after a change; FOrder is mutable so a const
    // catalogue can fill it.
    if (!FOrder) {
        FOrder.emplace();
        Collect(FRoots, *FOrder);
    }
    return *FOrder;
}

const TCatalogueNode* TSensorCatalogue::NodeAt(int position) const
{
    const auto& nodes = Nodes();
    return position >= 0 && position < int(nodes.size()) ? nodes[std::size_t(position)] : nullptr;
}

TCatalogueNode* TSensorCatalogue::NodeAt(int position)
{
    // Shares the const lookup; the catalogue itself is not const here, so its node may be changed.
    return const_cast<TCatalogueNode*>(std::as_const(*this).NodeAt(position));
}

int TSensorCatalogue::PositionOf(const TCatalogueNode* node) const
{
    const auto& nodes = Nodes();
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return it == nodes.end() ? -1 : int(it - nodes.begin());
}

TCatalogueNode& TSensorCatalogue::AddGroup(std::string text)
{
    // Each change drops the position listing, which holds the old shape.
    FOrder.reset();
    auto node = std::make_unique<TCatalogueNode>();
    node->Text = std::move(text);
    FRoots.push_back(std::move(node));
    return *FRoots.back();
}

TCatalogueNode& TSensorCatalogue::AddChild(TCatalogueNode& parent, std::string text, TSensorData data, int imageIndex)
{
    FOrder.reset();
    auto node = std::make_unique<TCatalogueNode>();
    node->Text = std::move(text);
    node->ImageIndex = imageIndex;
    node->Data = std::make_unique<TSensorData>(std::move(data));
    // Parent is what RowOf and the model's parent() walk back up.
    node->Parent = &parent;
    parent.Children.push_back(std::move(node));
    return *parent.Children.back();
}

void TSensorCatalogue::Sort()
{
    FOrder.reset();
    SortLevel(FRoots);
}

int TSensorCatalogue::FindNodeById(std::string_view id) const
{
    const auto& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->Data && SameId(nodes[i]->Data->Id, id)) return int(i);
    return -1;
}

int TSensorCatalogue::FindGroupNode(std::string_view text) const
{
    const auto& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i]->Data && SameId(nodes[i]->Text, text)) return int(i);
    return -1;
}

std::optional<std::pair<std::string, std::string>> TSensorCatalogue::FindOwner(std::string_view id) const
{
    const int position = FindNodeById(id);
    if (position < 0) return std::nullopt;
    // FindNodeById returns only nodes with data, so Data is set here.
    const TSensorData& data = *NodeAt(position)->Data;
    return std::pair{data.aName, data.ParentId};
}

std::string TSensorCatalogue::OwnerPath(const TCatalogueNode& node) const
{
    std::string path;
    std::string id = node.Data ? node.Data->ParentId : std::string();
    // Positions already met end the walk, so a cycle of parents cannot loop forever.
    std::set<int> met;
    while (!id.empty()) {
        const int position = FindNodeById(id);
        if (position < 0 || !met.insert(position).second) break;
        const TSensorData& owner = *NodeAt(position)->Data;
        // Each owner goes in front: with parent B, whose parent is A, the path becomes "B", then
        // "A / B".
        path = path.empty() ? owner.aName : owner.aName + " / " + path;
        id = owner.ParentId;
    }
    return path;
}

void BuildCatalogue(TSensorCatalogue& catalogue, const TWbemService& service)
{
    catalogue.Clear();
    // Sorts on every way out, also when a query below throws.
    struct TSortAtEnd {
        TSensorCatalogue& Catalogue;
        ~TSortAtEnd() { Catalogue.Sort(); }
    } sort{catalogue};

    // A machine that cannot be read now lists nothing: a catalogue that could
    // not be built, never an empty one (the sensors chosen on it stay chosen).
    if (const std::string why = service.Unavailable(); !why.empty())
        throw ECatalogueUnavailable(why + ". " + Tellvane::Tr(CatalogueKeepsChoices));
    const auto ask = [&service](const char* statement) {
        try {
            return service.ExecQuery(statement, "WQL", 32);
        } catch (const EWbemNotYetRead& reading) {
            throw ECatalogueBeingRead(reading.what());
        }
    };
    const TWbemObjects hardware = ask("SELECT * FROM Hardware");
    if (hardware.empty()) throw ECatalogueUnavailable(Tellvane::Tr(NoHardwareListed) + " " + Tellvane::Tr(CatalogueKeepsChoices));
    for (const TWbemObject& hw : hardware) {
        TSensorData data{hw.Text("Identifier"), hw.Text("Name"), hw.Text("Parent"), hw.Text("HardwareType")};
        // Only network adapters carry it, and only from the embedded provider.
        const TWbemValue* wireless = hw.Find("Wireless");
        // The member's presence is checked first; without it the adapter counts as not wireless.
        data.Wireless = wireless && hw.Number("Wireless") != 0;
        TCatalogueNode* parent = nullptr;
        // Only hardware already added can be a parent, so one listed before its parent goes under
        // its type group instead.
        if (const int at = catalogue.FindNodeById(data.ParentId); at >= 0)
            parent = catalogue.NodeAt(at);
        else if (const int group = catalogue.FindGroupNode(data.aType); group >= 0)
            parent = catalogue.NodeAt(group);
        else
            parent = &catalogue.AddGroup(data.aType);
        std::string text = data.aName;
        // Hardware nodes show icon 0.
        catalogue.AddChild(*parent, std::move(text), std::move(data), 0);
    }
    for (const TWbemObject& sensor : ask("SELECT * FROM Sensor")) {
        TSensorData data{sensor.Text("Identifier"), sensor.Text("Name"), sensor.Text("Parent"),
                         sensor.Text("SensorType")};
        const int owner = catalogue.FindNodeById(data.ParentId);
        // A sensor whose owner is not in the catalogue is left out.
        if (owner < 0) continue;
        // The node shows the type after the name, e.g. "Core #1 (Temperature)".
        std::string text = data.aName + " (" + data.aType + ")";
        const int icon = SensorTypeIndex(data.aType);
        catalogue.AddChild(*catalogue.NodeAt(owner), std::move(text), std::move(data), icon);
    }
}
