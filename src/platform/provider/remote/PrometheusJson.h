#pragma once
// Reading the JSON answers of a Prometheus server's API (and an
// Alertmanager's) with simdjson: the parser, the document, a field's text
// and the "data" of a successful answer.

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

namespace PrometheusJson {

// Answers of one cycle are small and come every second: one parser per
// thread keeps its buffers for them. A history's answer, up to some MB, gets
// a parser of its own, freed with it.
simdjson::dom::parser& CycleParser();

// The document, or nothing when it is no JSON.
std::optional<simdjson::dom::element> ParseJson(simdjson::dom::parser& parser, std::string_view body, std::string& error);

// A field's text; empty where it is missing or no string.
std::string_view Text(simdjson::dom::element object, const char* name);

// The "data" of a successful answer; nothing with the server's own reason
// for an answer with "status": "error".
std::optional<simdjson::dom::element> Data(simdjson::dom::element document, std::string& error);

} // namespace PrometheusJson
