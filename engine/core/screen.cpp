/*
 * Holds the logical screen's orientation and answers where an object's centre is by asking a list
 * of registered callbacks. Width and height are derived from the orientation, so they change
 * together: 1080 by 1920 in portrait, 1920 by 1080 otherwise.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace vexa {
namespace {
struct ScreenState {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::vector<std::pair<int, Screen::Locator>> locators;
    int next = 1;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return orientation() == ScreenOrientation::Portrait ? kReferenceShort : kReferenceLong; }
int Screen::height() { return orientation() == ScreenOrientation::Portrait ? kReferenceLong : kReferenceShort; }
ScreenOrientation Screen::orientation() { return state().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { state().orientation = o; }

int Screen::AddLocator(Locator locator) {
    int token = state().next++;
    state().locators.emplace_back(token, std::move(locator));
    return token;
}

// An unknown token removes nothing.
void Screen::RemoveLocator(int token) {
    auto& l = state().locators;
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& p) { return p.first == token; }), l.end());
}

// Locators are asked in the order they were added and the first answer wins. A locator must not
// add or remove locators while it is asked, since this loop walks the live list.
std::optional<Vec2> Screen::CenterOf(const GameObject& object) {
    for (auto& [token, locator] : state().locators)
        if (auto p = locator(object)) return p;
    return std::nullopt;
}

}  // namespace vexa
