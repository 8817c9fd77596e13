/*
 * Runs a level's HUD state from one component: health, play time, results and the ways out. Damage
 * goes from MakeDamage to the meter and, at zero, to Lost, which passes the defeat to the sounds,
 * the main game and the spawner; a win comes in through Win or NoMoreEnemies. Update drives the
 * damage flash, the clock and the power charge, the last two only while startCountingTime is set.
 * Restart, NextLvl, Menu and Exit first claim the exit through BeginLeaving, then put the time
 * scale back to 1 so that a paused level does not hand stopped time to the next scene.
 */
#include "reziziv/hud/tlui_manager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/vr/vr_device.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/common/tl_sound_manager.h"
#include "reziziv/level/tl_enemy_spwnr.h"
#include "reziziv/level/tl_main_game.h"
#include "reziziv/powers/tl_super_power.h"
#include "services/analytics_events.h"
#include "services/app_links.h"
#include "services/parental_gate.h"

namespace pombo {

using namespace vexa;
namespace names = reziziv;

void TLUI_Manager::Awake() { instance = Ref<TLUI_Manager>(this); }

void TLUI_Manager::Start() {
    if (!mainGameScript) mainGameScript = Ref<TL_MainGame>(GetComponent<TL_MainGame>());
    // TL_MainGame settles gameMode in its Awake, so it can be read here in Start but not yet in
    // this class's Awake.
    if (mainGameScript && mainGameScript->gameMode == names::kVr) itsVR = true;
    // Shown on level 1 outside VR until TutorialReady has stored its flag. Time stops here at
    // once, before the panel appears, and TutorialReady starts it again.
    if (Prefs::GetInt(names::keys::kTutoReady) == 0 && actualLevel == 1 && !itsVR) {
        Time::SetTimeScale(0);
        StartSequence(WaitForStartTutorial(), "WaitForStartTutorial");
    }
    if (checFPS) StartSequence(RepeatFPS(), "FPS");
    UpdateMeter();
}

Sequence TLUI_Manager::WaitForStartTutorial() {
    // Waits in real time: the time scale is 0 by now, so a wait on scaled time would not end.
    co_await WaitReal(kTutorialDelay);
    if (tutorialGO) tutorialGO->SetActive(true);
}

Sequence TLUI_Manager::RepeatFPS() {
    for (;;) {
        FPS();
        co_await WaitReal(0.5f);
    }
}

void TLUI_Manager::FPS() {
    if (!fps) return;
    // Unscaled time keeps the reading going during a pause; a zero step shows 0.000 instead of
    // dividing by zero.
    const float dt = Time::unscaledDeltaTime();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", dt > 0 ? 1.f / dt : 0.f);
    fps->text = buffer;
}

void TLUI_Manager::TutorialReady() {
    Prefs::SetInt(names::keys::kTutoReady, 1);
    if (tutorialGO) tutorialGO->SetActive(false);
    Time::SetTimeScale(1);
}

void TLUI_Manager::StartGame() {
    gameHasStarted = true;
    startCountingTime = true;
}

void TLUI_Manager::Update() {
    if (damageAlert) DamageFlashStep();
    if (startCountingTime) {
        if (!itsVR) SuperPowers();
        // Scaled time, so a pause adds nothing to the clock.
        gameplayTime += Time::deltaTime();
    }
    if (Engine::current().input().GetKeyDown(Key::C)) LevelFinished();
}

// ---- the creativity meter ----

void TLUI_Manager::UpdateMeter() {
    Image* meter = itsVR ? creatividadImgVR.get() : creatividadImg.get();
    if (!meter) return;
    // The colour runs from green when full to red when empty: 0.25 gives (0.75, 0.25, 0). The
    // clamp matters because the last hit can push creativity below 0.
    const float c = Mathf::Clamp01(creativity);
    meter->SetFillAmount(creativity);
    meter->color = Color(1 - c, c, 0, 1);
}

void TLUI_Manager::MakeDamage(float damage) {
    // Hits that land after the defeat are dropped, so they cannot run Lost again.
    if (playerLost) return;
    creativity -= damage;
    UpdateMeter();
    Device::Vibrate();
    if (creativity <= 0) Lost();
    damageAlert = true;
}

void TLUI_Manager::MakeCreativity(float amount) {
    creativity = std::min(creativity + amount, 1.f);
    UpdateMeter();
}

// One flash is a rise and a fall of the same timer, with returnDamageAlert marking the fall. With
// damageBGtime at 0.3, h is 0.15 seconds, and a timer of 0.075 gives half of kFlashOpacity, 0.35.
// A hit during a flash does not restart it, since MakeDamage only sets damageAlert, which is
// already true.
void TLUI_Manager::DamageFlashStep() {
    const float h = damageBGtime * 0.5f;
    const float dt = Time::deltaTime();
    if (!returnDamageAlert) {
        damageTimer += dt;
        if (damageTimer >= h) returnDamageAlert = true;
    } else {
        damageTimer -= dt;
        // The timer goes back to exactly 0 so that the write below leaves the panel fully
        // transparent; Update stops calling this method afterwards.
        if (damageTimer <= 0) {
            damageAlert = false;
            returnDamageAlert = false;
            damageTimer = 0;
        }
    }
    Image* flash = itsVR ? danioPanelVR.get() : danioPanel.get();
    if (!flash) return;
    const float a = damageTimer < 0 ? 0.f : std::min(damageTimer / h, 1.f) * kFlashOpacity;
    flash->color = Color(1, 1, 1, a);
}

// ---- results ----

void TLUI_Manager::Win() {
    LevelFinished();
    // The level's sound manager plays the result when there is one; this component's own source is
    // the fallback.
    if (TL_SoundManager* sounds = TL_SoundManager::instance.get()) sounds->Win();
    else PlayResult(winSound);
}

void TLUI_Manager::NoMoreEnemies() {
    if (!playerLost) Win();
}

void TLUI_Manager::BlackOutCanvas() {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return;
    canvasRef = Ref<GameObject>(canvas);
    Image* image = canvas->GetComponent<Image>();
    // Image is added only if the canvas has none, so a repeated call recolours the same one.
    if (!image) image = &canvas->AddComponent<Image>();
    image->color = Color(0, 0, 0, 1);
}

void TLUI_Manager::LevelFinished() {
    if (actualLevel != 1 && actualLevel != 2) {
        Log::Message(kLastLevelLog);
        BlackOutCanvas();
    } else {
        Log::Message(kNotLastLevelLog);
    }
    // The stored level only goes up: finishing level 1 again after reaching 3 keeps 3.
    if (Prefs::GetInt(names::keys::kLevelReached) < actualLevel) Prefs::SetInt(names::keys::kLevelReached, actualLevel);
    // VR ends here with its own panel: the win event and the automatic return to the menu below
    // belong to the flat screen.
    if (itsVR) {
        if (winVRGO) winVRGO->SetActive(true);
        if (gameplayVRGO) gameplayVRGO->SetActive(false);
        return;
    }
    if (levelFinished) levelFinished->SetActive(true);
    if (gameplayUI) gameplayUI->SetActive(false);
    if (tutorial2GO) tutorial2GO->SetActive(false);
    SendResult("TL_NORMAL_FINAL_WIN_");
    if (actualLevel == 3) Menu();
}

void TLUI_Manager::Lost() {
    // Set before anything else is told: this flag stops further damage and keeps NoMoreEnemies and
    // the spawner's final check from turning the defeat into a win.
    playerLost = true;
    startCountingTime = false;
    if (gameplayUI) gameplayUI->SetActive(false);
    for (auto& go : UILostDesactivate)
        if (go) go->SetActive(false);
    if (lostUI) lostUI->SetActive(true);
    if (itsVR) {
        if (lostVRGO) lostVRGO->SetActive(true);
    } else {
        SendResult("TL_NORMAL_FINAL_LOST_");
        if (tutorial2GO) tutorial2GO->SetActive(false);
    }
    if (TL_SoundManager* sounds = TL_SoundManager::instance.get()) sounds->GameOver();
    else PlayResult(gameOverSound);
    if (mainGameScript) mainGameScript->Lost();
    if (TL_EnemySpwnr* spawner = TL_EnemySpwnr::instance.get()) spawner->start = false;
}

void TLUI_Manager::SendResult(const std::string& parameter) {
    // The level number completes the event name, so a win on level 2 sends "TL_NORMAL_FINAL_WIN_2"
    // with the play time as its value.
    SendEvent(names::kEvent, parameter + std::to_string(actualLevel), gameplayTime);
}

void TLUI_Manager::PlayResult(const AudioClipPtr& clip) {
    if (resultSounds && clip) resultSounds->PlayOneShot(clip);
}

// ---- pause and the ways on ----

void TLUI_Manager::Pause() {
    // The same call pauses and resumes: a time scale other than 1 counts as paused.
    if (Time::timeScale() != 1.f) {
        Resume();
        return;
    }
    if (pauseUI) pauseUI->SetActive(true);
    Time::SetTimeScale(0);
}

void TLUI_Manager::Resume() {
    if (pauseUI) pauseUI->SetActive(false);
    Time::SetTimeScale(1);
}

bool TLUI_Manager::BeginLeaving() {
    // True for the first caller alone. The flag is not cleared again, so later exits on this
    // component do nothing.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void TLUI_Manager::Restart() {
    if (!BeginLeaving()) return;
    Time::SetTimeScale(1);
    if (itsVR) {
        Engine::current().LoadSceneAsync(names::LevelVrScene(actualLevel), LoadSceneMode::Single);
        StartSequence(LoadDevice(VrDevice::kNone), "LoadDevice");
        return;
    }
    StartSequence(LoadLvlRezIziv(names::LevelAddress(actualLevel)), "LoadLvlRezIziv");
}

void TLUI_Manager::NextLvl() {
    if (!BeginLeaving()) return;
    Time::SetTimeScale(1);
    const int next = actualLevel + 1;
    if (itsVR) {
        StartSequence(LoadDevice(VrDevice::kNone), "LoadDevice");
        Engine::current().LoadSceneAsync(names::LevelVrScene(next), LoadSceneMode::Single);
        return;
    }
    StartSequence(LoadLvlRezIziv(names::LevelAddress(next)), "LoadLvlRezIziv");
}

void TLUI_Manager::Menu() {
    if (!BeginLeaving()) return;
    Time::SetTimeScale(1);
    if (itsVR) {
        if (avisoSalida) avisoSalida->SetActive(true);
        StartSequence(AvisoSalirMapa(), "AvisoSalirMapa");
        return;
    }
    StartSequence(LoadMenuRezIziv(), "LoadMenuRezIziv");
}

Sequence TLUI_Manager::AvisoSalirMapa() {
    // Leaves the notice up for kMenuNoticeTime before the scene changes; Menu has already set the
    // time scale to 1, so this wait can run out.
    co_await Wait(kMenuNoticeTime);
    StartSequence(LoadDevice(VrDevice::kNone), "LoadDevice");
    Engine::current().LoadSceneAsync(scenes::kShooterLevelMenuVr, LoadSceneMode::Single);
}

void TLUI_Manager::Exit() {
    if (!BeginLeaving()) return;
    if (itsVR) StartSequence(LoadDevice(VrDevice::kNone), "LoadDevice");
    Time::SetTimeScale(1);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    AdditiveSceneSwitch::ReturnToHub();
}

void TLUI_Manager::FinishGame() {
    // Only looks at the flag instead of claiming it through BeginLeaving: Menu makes that claim
    // below and would return at once if it were already taken.
    if (leaving_) return;
    SendEvent(names::kEvent, "TL_TERMINO_CLICK_PROMO", true);
    ParentalGate::OpenLink(AppLinks::current().whereToBuyUrl);
    Menu();
}

void TLUI_Manager::BotonCupon() { SendEvent(names::kEvent, "TL_CUPON_DESC", true); }

Sequence TLUI_Manager::LoadDevice(std::string newDevice) {
    VrDevice* device = VrDevice::Find();
    if (device) device->LoadDeviceByName(newDevice);
    co_await Wait(kDeviceSwitchDelay);
    // Looked up again because the device found before the wait may no longer be there.
    if ((device = VrDevice::Find())) device->SetEnabled(false);
}

Sequence TLUI_Manager::LoadLvlRezIziv(std::string lvlToLoad) {
    co_await SwitchWithProgress(std::move(lvlToLoad), {}, nullptr);
}

Sequence TLUI_Manager::LoadMenuRezIziv() {
    co_await SwitchWithProgress(urRezIziv, {}, nullptr);
}

// ---- the super powers' charge ----

void TLUI_Manager::SuperPowers() {
    const float dt = Time::deltaTime();
    for (int i = 0; i < kPowerCount; ++i) {
        // Charge builds with scaled time. With the defaults, 1 point a second against a cost of
        // 30, a power gains one use about every 30 seconds.
        superPowerActualScore[i] += dt * superPowerScorePerSecond[i];
        if (Image* bar = superPowerUpImg[i].get()) bar->SetFillAmount(superPowerActualScore[i] / superPowerAddScore[i]);
        if (superPowerActualScore[i] >= superPowerAddScore[i]) {
            superPowerActualTime[i] = 0;
            // Back to zero, not down by the cost, so any surplus from a long frame is dropped. The
            // bar was filled before this and shows full until the next frame.
            superPowerActualScore[i] = 0;
            ++superPowerInt[i];
            if (Text* count = superPowerUpNumber[i].get()) count->text = std::to_string(superPowerInt[i]);
        }
        // PowerReady is called on each frame while a use is in stock, not just when one is gained.
        if (superPowerInt[i] > 0)
            if (TL_SuperPower* icon = superScript[i].get()) icon->PowerReady();
    }
}

// Spends a use as well as answering, so call it once per use. An index outside 0 to 1 or an empty
// stock returns false and changes nothing.
bool TLUI_Manager::CanUsePowerUp(int index) {
    if (index < 0 || index >= kPowerCount || superPowerInt[index] <= 0) return false;
    --superPowerInt[index];
    if (Text* count = superPowerUpNumber[index].get()) count->text = std::to_string(superPowerInt[index]);
    return true;
}

void TLUI_Manager::DumpState(nlohmann::json& out) const {
    out["creativity"] = creativity;
    out["gameplayTime"] = gameplayTime;
    out["playerLost"] = playerLost;
    out["itsVR"] = itsVR;
    out["superPowerInt"] = superPowerInt;
}

}  // namespace pombo
