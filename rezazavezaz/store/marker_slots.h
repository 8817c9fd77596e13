#pragma once
// The twelve marker slots as they live in the settings store. Every write goes straight to the store,
// which is durable when the call returns, so a stored marker is never held only in memory.
#include <string>

#include "engine/math/color.h"

namespace pombo {

class MarkerSlots {
public:
    static constexpr int kCount = 12;
    static constexpr const char* kColorKeyPrefix = "MARKER_MAKER_COLOR";
    static constexpr const char* kNameKeyPrefix = "MARKER_MAKER_NAME";
    // 0 = the next marker takes the first empty slot; k >= 1 = it replaces slot k - 1.
    static constexpr const char* kReplaceKey = "MARKER_MAKER_REPLACE_MARKER";
    // What a slot whose stored text cannot be read shows: a neutral grey marker (the slot stays filled).
    static constexpr vexa::Color kUnreadableColor{0.5f, 0.5f, 0.5f, 1.f};

    static bool IsSlot(int slot) { return slot >= 0 && slot < kCount; }
    static std::string ColorKey(int slot);  // "MARKER_MAKER_COLOR" + slot, e.g. MARKER_MAKER_COLOR11
    static std::string NameKey(int slot);   // "MARKER_MAKER_NAME" + slot

    // The stored text as it is; "" = empty slot (also for a number outside 0..11).
    static std::string ColorText(int slot);
    static bool IsEmpty(int slot) { return ColorText(slot).empty(); }
    // The colour of the stored text; kUnreadableColor with a warning when it is not six hex digits.
    static vexa::Color ColorOf(int slot);
    static vexa::Color ColorOfText(const std::string& text);
    static std::string NameOf(int slot);

    static void Write(int slot, const std::string& colorText, const std::string& name);
    static void Erase(int slot);

    // The slot a pending replacement points at, or -1 when none is pending (or the stored value is
    // outside 1..12, which is logged and treated as none).
    static int PendingReplacement();
    static void ClearReplacement();
    static void ReserveForReplacement(int slot);  // stores slot + 1
};

}  // namespace pombo
