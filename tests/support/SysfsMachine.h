#pragma once
// A machine's devices written below a root as the kernel lays them out in
// sysfs: the device folders under /sys/devices, and the class folders
// (/sys/class/drm, /sys/class/hwmon) as links into them. Both this program's
// provider and a real node_exporter read such a tree as they read a machine.

#include "TreeBuilder.h"

#include <map>
#include <optional>
#include <string>

class SysfsMachine {
public:
    explicit SysfsMachine(const std::filesystem::path& root) : FTree(root) {}

    // A PCI device on the root complex, or behind one of its bridges: its folder.
    static std::string PciDevice(const std::string& bridge, const std::string& address)
    {
        return "/sys/devices/pci0000:00/" + (bridge.empty() ? std::string() : bridge + "/") + address;
    }

    // /sys/class/drm/card<number> of the PCI device at `device` (a folder
    // PciDevice gave), driven by `driver`, with the driver's files in the
    // device's folder.
    void DrmCard(int number, const std::string& device, const std::string& driver,
                 const std::map<std::string, std::string>& files = {}) const
    {
        const std::string address = device.substr(device.rfind('/') + 1);
        FTree.File(device + "/uevent", "DRIVER=" + driver + "\nPCI_CLASS=30000\nPCI_ID=1002:73BF\nPCI_SLOT_NAME=" + address + "\n");
        FTree.Dir("/sys/bus/pci/drivers/" + driver);
        FTree.Link(device + "/driver", Relative(device, "/sys/bus/pci/drivers/" + driver));
        for (const auto& [name, text] : files) FTree.File(device + "/" + name, text);
        const std::string card = device + "/drm/card" + std::to_string(number);
        FTree.File(card + "/dev", "226:" + std::to_string(number) + "\n");
        FTree.Link(card + "/device", "../../../" + address);
        FTree.Link("/sys/class/drm/card" + std::to_string(number), Relative("/sys/class/drm/x", card));
    }

    // The hwmon chip hwmon<number> of `device` (a folder below /sys/devices),
    // with its name file (none without `name`) and its attribute files; its
    // `device` link too, which some drivers' chips lack.
    void Chip(int number, const std::string& device, const std::optional<std::string>& name,
              const std::map<std::string, std::string>& attributes, bool deviceLink = true) const
    {
        const std::string chip = device + "/hwmon/hwmon" + std::to_string(number);
        if (name) FTree.File(chip + "/name", *name + "\n");
        for (const auto& [file, text] : attributes) FTree.File(chip + "/" + file, text);
        if (deviceLink) FTree.Link(chip + "/device", "../../../" + device.substr(device.rfind('/') + 1));
        FTree.Link("/sys/class/hwmon/hwmon" + std::to_string(number), Relative("/sys/class/hwmon/x", chip));
    }

    const TreeBuilder& Tree() const { return FTree; }

private:
    // `target` as a link in the folder of `from` reaches it.
    static std::string Relative(const std::string& from, const std::string& target)
    {
        std::filesystem::path up;
        for (std::filesystem::path p = std::filesystem::path(from).parent_path(); p != "/"; p = p.parent_path()) up /= "..";
        return (up / target.substr(1)).string();
    }

    TreeBuilder FTree;
};
