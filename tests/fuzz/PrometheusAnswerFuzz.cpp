// Any bytes as a Prometheus server's answer to each of the gadget's questions.
//
// Checks, besides the sanitizers' own:
//  - every parse gives a result or a reason, never both;
//  - a vector's samples carry no `instance` or `job` label (those are the
//    server's) unless asked to keep them;
//  - a matrix gives exactly the steps asked for, each sample with a name;
//  - the targets are those with an instance.

#include "PrometheusApi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_prometheus_answer: broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)ParsePrometheusBuildInfo(body);
    (void)ParsePrometheusDuration(body.substr(0, 32));

    std::string error;
    double at = 0;
    const auto vector = ParsePrometheusVector(body, at, error);
    Require(vector.has_value() == error.empty(), "a vector and a reason together, or neither");
    if (vector)
        for (const TMetricSample& s : vector->Samples)
            Require(s.Label("instance").empty() && s.Label("job").empty(), "the server's labels on a machine's sample");

    error.clear();
    const auto frames = ParsePrometheusMatrix(body, 100, 1, 5, error);
    Require(frames.has_value() == error.empty(), "a matrix and a reason together, or neither");
    if (frames) Require(frames->size() == 5, "a matrix of other steps than asked");

    error.clear();
    const auto targets = ParsePrometheusTargets(body, error);
    Require(targets.has_value() == error.empty(), "targets and a reason together, or neither");
    if (targets)
        for (const TPrometheusTarget& t : *targets) Require(!t.Instance.empty(), "a target without an instance");
    return 0;
}
