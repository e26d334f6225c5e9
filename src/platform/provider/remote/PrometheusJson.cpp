/*
 * Parses Prometheus API answers with simdjson. Callers parse a body with ParseJson, then take its
 * payload with Data, which passes it on only under status "success"; elements point into the
 * parser and last until its next parse.
 */
#include "PrometheusJson.h"

#include "Texts.h"

namespace PrometheusJson {

using namespace simdjson;

dom::parser& CycleParser()
{
    // Each thread keeps one parser, reused so its buffers survive between answers.
    thread_local dom::parser parser;
    return parser;
}

std::optional<dom::element> ParseJson(dom::parser& parser, std::string_view body, std::string& error)
{
    dom::element document;
    if (parser.parse(body.data(), body.size()).get(document) != SUCCESS) {
        error = Tellvane::Tr("the answer is no JSON");
        return std::nullopt;
    }
    return document;
}

std::string_view Text(dom::element object, const char* name)
{
    std::string_view text;
    // A missing field and a non-string field both give an empty view.
    if (object[name].get_string().get(text) != SUCCESS) return {};
    return text;
}

std::optional<dom::element> Data(dom::element document, std::string& error)
{
    const std::string_view status = Text(document, "status");
    if (status == "error") {
        error = Tellvane::Args(Tellvane::Tr("the server answers: %1"), {Text(document, "error")});
        return std::nullopt;
    }
    dom::element data;
    // Any status other than "error" or "success", or no data, is reported as a foreign answer.
    if (status != "success" || document["data"].get(data) != SUCCESS) {
        error = Tellvane::Tr("the answer is no answer of a Prometheus server");
        return std::nullopt;
    }
    return data;
}

} // namespace PrometheusJson
