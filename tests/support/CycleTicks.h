#pragma once
// A tick counter for the refresh cycles under test.

#include "TickCounter.h"

#include <atomic>
#include <memory>

// Every cycle lasts `elapsed` milliseconds: a cycle reads the counter at its
// start and at its end, and starts a second after the last one started.
inline TTickSource CyclesLasting(std::uint32_t elapsed)
{
    auto calls = std::make_shared<std::atomic<std::uint32_t>>(0);
    return [calls, elapsed] {
        const std::uint32_t n = (*calls)++;
        // start, end, start, end, ...: the end is `elapsed` after its start.
        return (n / 2) * 1000u + (n % 2) * elapsed;
    };
}
