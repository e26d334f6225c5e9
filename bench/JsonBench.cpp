// The JSON parse alone, for the choice of the library: a Prometheus range
// answer of 300 series over 100 s (a large machine's history), parsed by
// simdjson (which the gadget uses) and by nlohmann-json, each with a walk
// over every value. bench_provider's BM_ParseRange parses a real server's
// answer as the gadget reads it.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string MadeRangeAnswer()
{
    std::string body = R"({"status":"success","data":{"resultType":"matrix","result":[)";
    for (int s = 0; s < 300; ++s) {
        body += std::string(s ? "," : "") + R"({"metric":{"__name__":"node_hwmon_temp_celsius","chip":"platform_coretemp_0","instance":"nas:9100","job":"node","sensor":"temp)" +
                std::to_string(s) + R"("},"values":[)";
        for (int t = 0; t < 100; ++t) body += std::string(t ? "," : "") + "[" + std::to_string(1700000000 + t) + ",\"" + std::to_string(40.0 + t * 0.125) + "\"]";
        body += "]}";
    }
    return body + "]}}";
}

const std::string& Answer()
{
    static const std::string body = MadeRangeAnswer();
    return body;
}

void BM_ParseRange_Simdjson(benchmark::State& state)
{
    const std::string& body = Answer();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(body).get(document)) {
            state.SkipWithError("simdjson refused the answer");
            return;
        }
        std::size_t values = 0;
        for (simdjson::dom::element series : document["data"]["result"].get_array())
            for (simdjson::dom::element point : series["values"].get_array()) {
                std::string_view value;
                if (!point.at(1).get(value)) ++values;
            }
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_ParseRange_NlohmannDom(benchmark::State& state)
{
    const std::string& body = Answer();
    for (auto _ : state) {
        const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
        std::size_t values = 0;
        for (const auto& series : document["data"]["result"])
            for (const auto& point : series["values"])
                if (point[1].is_string()) ++values;
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

BENCHMARK(BM_ParseRange_Simdjson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseRange_NlohmannDom)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
