/*
 * Runs the shooter's level menu, from the typed-out story to the start of a level. Awake binds the
 * buttons' messages, then Start reads the saved progress and shows either the menu or, on a first
 * visit, the story, which NextIndex moves on one step per call. PressLvl records the chosen level;
 * with a gyroscope the mode buttons start it later, otherwise it starts at once in mode 0. Mode,
 * progress and graphics tier live in Prefs, and level starts end in TL_LoadGame::StartLvl.
 */
#include "reziziv/menu/tl_main_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "reziziv/graphics/tl_graphics.h"
#include "services/analytics_events.h"
#include "services/scene_addresses.h"

namespace pombo {

using vexa::Prefs;

namespace {

constexpr float kLevelHitAlpha = 0.5f;

// Does nothing when the reference is empty, so a scene may leave out some of these objects.
void Show(const vexa::Ref<vexa::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
template <class C>
void ShowObjectOf(const vexa::Ref<C>& c, bool on) {
    if (auto* x = c.get()) x->gameObject().SetActive(on);
}

void SendMode(const char* parameter) { SendEvent("RezIziv", parameter, true); }

// One more character for every step of scaled time, however long the frames are.
vexa::Sequence Typewriter(std::string text, vexa::Ref<vexa::Text> box) {
    // Counts characters, not bytes, so the loop ends exactly when Typed returns the whole text.
    // `text` is taken by value because the sequence outlives the call that started it.
    const int length = TL_MainMenu::CharacterCount(text);
    float elapsed = 0;
    // Starting at -1 makes the first pass write an empty string, which clears the previous page
    // from the box. An empty text ends there without waiting a frame.
    for (int shown = -1; shown < length;) {
        // The small addend keeps a float quotient just under a whole number from losing a
        // character: 1.99999 still counts as 2. The cap stops a long last frame from overshooting
        // the length.
        const int k = std::min(length, static_cast<int>(std::floor(elapsed / kTypewriterStep + 1e-4f)));
        if (k != shown) {
            shown = k;
            if (auto* b = box.get()) b->text = TL_MainMenu::Typed(text, k);
        }
        if (shown == length) break;
        co_await vexa::NextFrame();
        elapsed += vexa::Time::deltaTime();
    }
}

}  // namespace

int TL_MainMenu::CharacterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // continuation bytes belong to the character before
    return n;
}

std::string TL_MainMenu::Typed(const std::string& text, int steps) {
    if (steps <= 0) return "";
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Cuts just before the first byte of character number `steps`, counted from 0. For "añb"
        // and 2 steps, the b at byte 3 is the third lead byte, so the first 3 bytes, "añ", come
        // back.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == steps) return text.substr(0, i);
    }
    return text;
}

std::string TL_MainMenu::VrSceneOf(const std::string& levelAddress) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept.
    std::string stem = levelAddress.substr(levelAddress.find_last_of('/') + 1);
    const std::string extension = ".vexa";
    if (stem.size() > extension.size() && stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
        stem.resize(stem.size() - extension.size());
    return stem + "VR";
}

std::string TL_MainMenu::LevelAddress(int level) {
    return scenes::kShooterLevelPrefix + std::to_string(level) + ".vexa";
}

// Runs the remaining steps instead of jumping to the last, so each typewriter is stopped by the
// step after it. Once the story is over the index is 5 and nothing happens.
void TL_MainMenu::Skip() {
    while (historyIndex <= 4) NextIndex();
}

void TL_MainMenu::Awake() {
    BindMessage("NextIndex", [this] { NextIndex(); });
    // The level's address travels as the message's argument; a message with another type of
    // argument is ignored.
    BindMessage("PressLvl", [this](const vexa::MessageArg& arg) {
        if (const auto* s = std::get_if<std::string>(&arg)) PressLvl(*s);
    });
    BindMessage("SetJoystick", [this] { SetJoystick(); });
    BindMessage("SetJoystickAndPlay", [this] { SetJoystickAndPlay(); });
    BindMessage("Set360", [this] { Set360(); });
    BindMessage("SetVR", [this] { SetVR(); });
    BindMessage("SetLowGraphics", [this] { SetLowGraphics(); });
    BindMessage("SetMidGraphics", [this] { SetMidGraphics(); });
    BindMessage("SetHighGraphics", [this] { SetHighGraphics(); });
    BindMessage("ReturnPombo", [this] { ReturnPombo(); });
    BindMessage("Skip", [this] { Skip(); });
}

void TL_MainMenu::Start() {
    vexa::Screen::SetOrientation(vexa::ScreenOrientation::LandscapeLeft);
    CheckLevels();
    CheckGameMode();
    if (Prefs::GetInt(kFirstTimeKey) != 0) {
        EnableMenu();
    } else {
        Prefs::SetInt(kFirstTimeKey, 1);  // stored at once: a story left half-way is not told again
        EnableHistory();
        NextIndex();
    }
    EnabledChanges();
}

void TL_MainMenu::CheckLevels() {
    levelReached = Prefs::GetInt(kLevelReachedKey);
    for (auto* img : {level1Img.get(), level2Img.get(), level3Img.get()})
        if (img) img->alphaHitTestMinimumThreshold = kLevelHitAlpha;
    // levelReached counts finished levels: 1 opens level 2 and marks level 1 as passed, 2 also
    // opens level 3 and marks level 2, 3 marks all of them. Other values switch nothing on, and
    // nothing is switched off here.
    const bool two = levelReached >= 1 && levelReached <= 3;
    const bool three = levelReached == 2 || levelReached == 3;
    if (two) ShowObjectOf(level2Img, true), Show(level1ImgPass, true);
    if (three) ShowObjectOf(level3Img, true), Show(level2ImgPass, true);
    if (levelReached == 3) Show(level3ImgPass, true);
}

void TL_MainMenu::CheckGameMode() { gameMode = Prefs::GetInt(kGameModeKey); }

void TL_MainMenu::EnableMenu() {
    Show(history, false);
    Show(menu, true);
}

void TL_MainMenu::EnableHistory() {
    Show(menu, false);
    Show(history, true);
}

void TL_MainMenu::EnableGameModeSelector() { Show(gameModeUI, true); }

void TL_MainMenu::NextIndex() {
    // The index moves on even past the last step, where further calls fall through to the default
    // and do nothing.
    const int step = historyIndex++;
    switch (step) {
        case 0:
            Show(firstSlide, true);
            Type(0, textoHistoria1, textoHistoria1Txt);
            break;
        case 1:
            // Steps 0 and 1 write to the same text box, so the first typewriter must stop before
            // the second starts, or both would overwrite each other's text.
            Stop(0);
            Type(1, textoHistoria2, textoHistoria1Txt);
            break;
        case 2:
            Show(firstSlide, false);
            Show(secondSlide, true);
            Stop(1);
            Type(2, textoHistoria3, textoHistoria2Txt);
            break;
        case 3:
            Stop(2);
            Type(3, textoHistoria4, textoHistoria2Txt);
            break;
        case 4:
            Stop(3);  // so a half-typed last page does not keep writing behind the menu
            Show(secondSlide, false);
            Show(history, false);
            Show(menu, true);
            break;
        default: break;
    }
}

// Overwrites the slot's handle without stopping what it held, so a slot still typing has to go
// through Stop first. `sequence` must be 0 to 3.
void TL_MainMenu::Type(int sequence, const std::string& text, vexa::Ref<vexa::Text> box) {
    typing_[sequence] = StartSequence(Typewriter(text, box), "Typewriter");
}

void TL_MainMenu::Stop(int sequence) {
    if (typing_[sequence]) StopSequence(typing_[sequence]);
    // Clearing the handle makes a second Stop on the same slot harmless.
    typing_[sequence] = {};
}

void TL_MainMenu::PressLvl(const std::string& name) {
    // Stored before the chooser opens, because the mode buttons carry no level and read it from
    // here.
    levelName = name;
    if (vexa::Engine::current().input().gyro().available() || testGyro) {
        EnableGameModeSelector();
        return;
    }
    Prefs::SetInt(kGameModeKey, 0);
    gameMode = 0;
    SendMode("TL_TOUCH");
    StartLevel(levelName);
}

void TL_MainMenu::SetJoystick() {
    Prefs::SetInt(kGameModeKey, 0);
    gameMode = 0;
}

void TL_MainMenu::SetJoystickAndPlay() {
    SetJoystick();
    SendMode("TL_TOUCH");
    StartLevel(levelName);
}

void TL_MainMenu::Set360() {
    Prefs::SetInt(kGameModeKey, 1);
    gameMode = 1;
    SendMode("TL_360");
    StartLevel(levelName);
}

void TL_MainMenu::SetVR() {
    Prefs::SetInt(kGameModeKey, 2);
    gameMode = 2;
    // The empty check has to come before the conversion: VrSceneOf("") returns "VR", which would
    // pass StartLevel's own check. The mode is saved either way.
    if (!levelName.empty()) StartLevel(VrSceneOf(levelName));
}

void TL_MainMenu::StartLevel(const std::string& address) {
    if (address.empty()) return;  // a mode button before any level was chosen
    if (auto* l = loadGame.get()) l->StartLvl(address);
}

void TL_MainMenu::SetLowGraphics() { SetQuality(0); }
void TL_MainMenu::SetMidGraphics() { SetQuality(1); }
void TL_MainMenu::SetHighGraphics() { SetQuality(2); }
void TL_MainMenu::ChangeToLowEndDevices() { SetQuality(0); }
void TL_MainMenu::ChangeToMidEndDevices() { SetQuality(1); }
void TL_MainMenu::ChangeToHighEndDevices() { SetQuality(2); }

void TL_MainMenu::SetQuality(int tier) {
    // Saved first, since EnabledChanges reads the tier back from Prefs to tint the buttons.
    Prefs::SetInt(kQualityKey, tier);
    EnabledChanges();
}

void TL_MainMenu::EnabledChanges() {
    TL_Graphics::TintQualityButtons(Prefs::GetInt(kQualityKey), lowImg.get(), midImg.get(), highImg.get(), disableColor);
}

void TL_MainMenu::ReturnPombo() {
    // Undoes the landscape orientation set in Start before the hub scene is loaded.
    vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
    if (auto* l = loadGame.get()) l->StartLvl(scenes::kMenu);
}

}  // namespace pombo
