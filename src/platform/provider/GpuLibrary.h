#pragma once
// Video cards read through a vendor's management library loaded at run time.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TGpuReading {
    std::string BusId; // PCI address, stable across boots ("0000:01:00.0")
    std::string Name;
    std::optional<double> Load;          // percent
    std::optional<double> MemoryLoad;    // percent
    std::optional<double> MemoryUsedGb;  // 1024^3 bytes
    std::optional<double> Temperature;   // degrees Celsius
    std::optional<double> Fan;           // percent of the maximum speed
    std::optional<double> Power;         // watts
    // The temperature's limits: where the card slows down, and where it shuts down.
    std::optional<double> HighLimit, CriticalLimit; // degrees Celsius
    std::optional<double> CoreClock, MemoryClock;   // MHz
};

class IGpuLibrary {
public:
    virtual ~IGpuLibrary() = default;
    // Reads the cards at these PCI addresses, each asked for by its address
    // (any call about a card wakes it up: only cards awake are given). A
    // card the library does not know is left out.
    virtual std::vector<TGpuReading> Read(const std::vector<std::string>& busIds) = 0;
    // Whether a card can be asked about alone. An older library asks about
    // every card whatever it is given: it must then be given none while one sleeps.
    virtual bool ReadsByAddress() const { return true; }
    // Lets every card go: the handles are dropped and the library shut down
    // until the next Read starts it again, so that the process keeps no card
    // attached (an attached card cannot fall asleep).
    virtual void Release() {}
};

// The NVIDIA management library when it is installed and its driver runs;
// nullptr otherwise. Loaded by its file name, found as any library is
// (LD_LIBRARY_PATH, the loader's cache).
std::shared_ptr<IGpuLibrary> LoadNvidiaLibrary();
// The same from the file given (a name or a path).
std::shared_ptr<IGpuLibrary> LoadNvidiaLibraryFrom(const std::string& file);

// The file the NVIDIA management library is loaded from.
inline constexpr const char* NvidiaLibraryFile = "libnvidia-ml.so.1";

// The PCI addresses of the video cards below `root` that NVIDIA's own driver
// runs (in the drm class, and bound to the driver on the PCI bus), sorted:
// they are read only through its management library.
std::vector<std::string> NvidiaDriverCards(const std::string& root);
