/*
 * Keeps each marker as a colour text and a name under two preference keys built from the slot
 * number. Reads and writes both check the slot, so a number out of range yields empty text or a
 * warning and never touches a key. A separate key remembers which slot is to be replaced.
 */
#include "rezazavezaz/store/marker_slots.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "rezazavezaz/store/marker_color_text.h"

namespace pombo {

std::string MarkerSlots::ColorKey(int slot) { return kColorKeyPrefix + std::to_string(slot); }
std::string MarkerSlots::NameKey(int slot) { return kNameKeyPrefix + std::to_string(slot); }

std::string MarkerSlots::ColorText(int slot) {
    return IsSlot(slot) ? vexa::Prefs::GetString(ColorKey(slot)) : std::string();
}

// Any text Parse refuses, an empty one included, gives the fallback colour and a warning.
vexa::Color MarkerSlots::ColorOfText(const std::string& text) {
    if (auto color = MarkerColorText::Parse(text)) return *color;
    vexa::Log::Warning("marcador con color ilegible '" + text + "': se muestra gris");
    return kUnreadableColor;
}

vexa::Color MarkerSlots::ColorOf(int slot) { return ColorOfText(ColorText(slot)); }

std::string MarkerSlots::NameOf(int slot) {
    return IsSlot(slot) ? vexa::Prefs::GetString(NameKey(slot)) : std::string();
}

void MarkerSlots::Write(int slot, const std::string& colorText, const std::string& name) {
    if (!IsSlot(slot)) {
        vexa::Log::Warning("no existe la casilla de marcador " + std::to_string(slot));
        return;
    }
    // Together: a crash between the two would leave one marker's colour under another's name.
    vexa::Prefs::SetStrings({{ColorKey(slot), colorText}, {NameKey(slot), name}});
}

// Goes through Write, so both texts are cleared together under the same slot check.
void MarkerSlots::Erase(int slot) { Write(slot, "", ""); }

int MarkerSlots::PendingReplacement() {
    int stored = vexa::Prefs::GetInt(kReplaceKey);
    // Stored as slot + 1 to leave 0 for "none": a stored 3 means slot 2.
    if (stored == 0) return -1;
    if (!IsSlot(stored - 1)) {
        vexa::Log::Warning(std::string(kReplaceKey) + " = " + std::to_string(stored) +
                           " no es una casilla: se ignora");
        return -1;
    }
    return stored - 1;
}

void MarkerSlots::ClearReplacement() { vexa::Prefs::SetInt(kReplaceKey, 0); }

void MarkerSlots::ReserveForReplacement(int slot) {
    // An invalid slot is ignored and leaves an earlier reservation in place.
    if (IsSlot(slot)) vexa::Prefs::SetInt(kReplaceKey, slot + 1);
}

}  // namespace pombo
