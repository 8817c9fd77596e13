/*
 * Turns an event into one compact JSON line: each parameter goes through ToJson, and both public
 * overloads share Line, which adds the id only when given one.
 */
#include "engine/net/analytics_event.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vexa {
namespace {

// A float widened directly to double shows its binary noise (0.1f -> 0.10000000149011612); going
// through the float's shortest decimal keeps the value the sender wrote.
nlohmann::ordered_json FloatNumber(float value) {
    if (!std::isfinite(value)) return nullptr;
    char digits[32];
    // The shortest form of a float, such as -1.1754944e-38, fits well within 32 characters.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    std::from_chars(digits, written.ptr, widened);
    return widened;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) return FloatNumber(v);
            else return v;
        },
        value);
}

std::string Line(const AnalyticsEvent& event, const std::string* id) {
    // Starts as an object so that an event without parameters gives {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) params[key] = ToJson(value);
    nlohmann::ordered_json line;
    if (id) line["id"] = *id;
    line["name"] = event.name;
    line["params"] = std::move(params);
    // A newline inside a string is escaped, so the result stays a single line, which the events
    // file and the request body rely on.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event) { return Line(event, nullptr); }

std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event, const std::string& id) { return Line(event, &id); }

}  // namespace vexa
