#pragma once
// An analytics event and its one-line JSON form, {"name":...,"params":{...}}.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace vexa {

// A parameter value. Note: a string literal selects std::string (C++20 variant rules), never bool.
using AnalyticsValue = std::variant<std::string, bool, int32_t, float>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;

    bool operator==(const AnalyticsEvent&) const = default;
};

// Strings become JSON strings (invalid UTF-8 replaced, never thrown), bools booleans, ints integers,
// floats numbers written with the float's shortest digits (0.1f is 0.1); a non-finite float is null.
std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event);
// The same line with the event's unique id first: {"id":...,"name":...,"params":{...}}.
std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event, const std::string& id);

}  // namespace vexa
