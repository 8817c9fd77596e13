/*
 * Runs one eruption as a chain of timed steps. StartExplotion turns the temperature and tablet
 * count into explodePower, explotionDuration and particle settings, then starts Rumble, which
 * calls Explode, keeps ticking while the lava runs and ends with StopExplotion. Between those two
 * calls startLava lets Update move the lava's dissolve value each frame. StopExplotion hands over
 * to Ending, which reads explodePower again to pick the reaction and the index given to the UI
 * manager. Awake has to run first, since particle systems it has not found are skipped.
 */
#include "chemistry/volcano/vol_explode.h"

#include "chemistry/volcano/vol_sound_manager.h"
#include "chemistry/volcano/vol_ui_manager.h"
#include "chemistry/volcano/vol_volcan_change.h"
#include "chemistry/volcano/volcan_lava_look.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/fx/camera_shaker.h"

namespace pombo {

namespace {
constexpr const char* kWeakTrigger = "Chafa";
constexpr const char* kHappyTrigger = "FelizFin";
constexpr const char* kBurntTrigger = "Quemado";

Vol_SoundManager* Sounds() { return Vol_SoundManager::instance.get(); }

// Gives an empty reference for a missing object or one without a particle system, so users of the
// result test it before writing.
vexa::Ref<vexa::ParticleSystem> SystemOf(const vexa::Ref<vexa::GameObject>& object) {
    return vexa::Ref<vexa::ParticleSystem>(object ? object->GetComponent<vexa::ParticleSystem>() : nullptr);
}
}  // namespace

void Vol_Explode::Awake() {
    columnParticle = SystemOf(particleMainGO);
    rockParticle = SystemOf(rocksPaticleGO);
    boomParticle = SystemOf(boomPaticleGO);
}

void Vol_Explode::ShakeCamera(const Shake& shake) {
    if (vexa::CameraShaker* shaker = vexa::CameraShaker::Instance())
        shaker->ShakeOnce(shake.magnitude, shake.roughness, shake.fadeIn, shake.fadeOut);
}

void Vol_Explode::ApplyTemperature(float t) {
    volColSpeed = vexa::Mathf::Lerp(volColMinSpeed, volColMaxSpeed, t);
    volColMinStartSize = vexa::Mathf::Lerp(volColMinMinStartSize, volColMaxMinStartSize, t);
    volColMaxStartSize = vexa::Mathf::Lerp(volColMinMaxStartSize, volColMaxMaxStartSize, t);
    if (vexa::ParticleSystem* column = columnParticle.get()) {
        column->main.startSpeed = volColSpeed;
        column->main.startSize = vexa::ParticleRange(volColMinStartSize, volColMaxStartSize);
    }
    volBoomSpeed = vexa::Mathf::Lerp(volBoomMinSpeed, volBoomMaxSpeed, t);
    volBoomMinStartSize = vexa::Mathf::Lerp(volBoomMinMinStartSize, volBoomMaxMinStartSize, t);
    volBoomMaxStartSize = vexa::Mathf::Lerp(volBoomMinMaxStartSize, volBoomMaxMaxStartSize, t);
    if (vexa::ParticleSystem* boom = boomParticle.get()) {
        boom->main.startSize = vexa::ParticleRange(volBoomMinStartSize, volBoomMaxStartSize);
        boom->main.simulationSpeed = kBoomPlayback == BoomPlayback::BoomSpeed ? volBoomSpeed : volColSpeed;
    }
}

void Vol_Explode::StartExplotion(int tablets, float tempValue, vexa::Color colorsh) {
    // One eruption a visit: a second start would run a second ending over the first.
    if (started_) return;
    started_ = true;
    const float t = vexa::Mathf::Clamp01(tempValue);
    ApplyTemperature(t);
    if (Vol_VolcanChange* lava = lavaScript.get(); lava && lava->volcanMat)
        lava->volcanMat->SetColor(VolcanLavaShader::kLava, colorsh);
    // With the default range of 1 to 10, t = 0.5 gives power 5.5, and t = 0.8 gives 8.2. Explode
    // and Ending both read this value, so it must be set before the sequence starts.
    explodePower = explotionMinPower + t * (explotionMaxPower - explotionMinPower);
    // Two seconds a tablet by default, so three tablets run for 6 s. With none the second loop in
    // Rumble never runs and StopExplotion follows Explode at once.
    explotionDuration = explotionMinDuration * static_cast<float>(tablets);
    color = colorsh;
    StartSequence(Rumble(kSecondsBeforeEruption, explotionDuration), "Rumble");
}

void Vol_Explode::Tick() {
    vexa::Device::Vibrate();
    ++rumbleTicks_;
}

vexa::Sequence Vol_Explode::Rumble(float secondsBefore, float secondsAfter) {
    ShakeCamera(kRumbleShake);
    // The time is the sum of the ticks, not a clock: forty 0.2 s ticks add up to just under 8.
    float elapsed = 0.f;
    while (elapsed < secondsBefore) {
        Tick();
        elapsed += kRumbleTick;
        co_await vexa::Wait(kRumbleTick);
    }
    Explode();
    elapsed = 0.f;
    while (elapsed < secondsAfter) {
        Tick();
        elapsed += kRumbleTick;
        co_await vexa::Wait(kRumbleTick);
    }
    StopExplotion();
}

void Vol_Explode::Explode() {
    ShakeCamera(kExplosionShake);
    if (auto* sound = audioRef.get()) sound->Play();
    if (Vol_SoundManager* s = Sounds()) {
        // The two sounds are independent: power 8.2 plays both, 5.5 only the scream.
        if (explodePower > kStrongPowerMin) s->PowerfullTrack();
        if (explodePower >= kScreamPower) s->ExplotionScreamSound();
    }
    for (const auto& object : {particleMainGO, rocksPaticleGO, boomPaticleGO})
        if (object) object->SetActive(true);
    if (vexa::ParticleSystem* column = columnParticle.get())
        column->main.startColor = vexa::Color::Lerp(vexa::Color::Lerp(color, kLavaGlow, kLavaGlowShare), vexa::Color::Black(),
                                                    vexa::Random::Value() * kColumnMaxDarkening);
    if (vexa::ParticleSystem* rocks = rockParticle.get()) rocks->main.startColor = color;
    if (vexa::ParticleSystem* boom = boomParticle.get()) boom->main.startColor = color;
    startLava = true;
}

void Vol_Explode::Update() {
    if (!startLava) return;
    lavaActualTime += vexa::Time::deltaTime();
    // The clamp holds the value at its end once lavaTiming has passed. A two-tablet eruption stops
    // after about 4 s of the 4.8, leaving the dissolve near 0.175 instead of 0.01.
    SetDissolve(kLavaStart - kLavaSpread * vexa::Mathf::Clamp01(lavaActualTime / lavaTiming));
}

void Vol_Explode::SetDissolve(float value) {
    if (Vol_VolcanChange* lava = lavaScript.get(); lava && lava->volcanMat)
        lava->volcanMat->SetFloat(VolcanLavaShader::kDissolve, value);
}

// Clearing startLava freezes the lava where it is. Only the column is stopped here; the rock and
// boom systems are left alone.
void Vol_Explode::StopExplotion() {
    startLava = false;
    if (vexa::ParticleSystem* column = columnParticle.get()) column->Stop();
    if (auto* sound = audioRef.get()) sound->Stop();
    StartSequence(Ending(), "Ending");
}

// Both limits belong to the lower ending: exactly 3 is weak and exactly 7 is happy. With the
// default power range, the burnt ending needs a temperature above two thirds.
int Vol_Explode::EndingFor(float power) {
    if (power <= kWeakPowerMax) return 0;
    if (power <= kStrongPowerMin) return 1;
    return 2;
}

vexa::Sequence Vol_Explode::Ending() {
    co_await vexa::Wait(kWaitBeforeReaction);
    // One index serves both the reaction and Finish, so the menu always matches what the character
    // did.
    const int index = EndingFor(explodePower);
    auto trigger = [this](const char* name) {
        if (auto* anim = monito.get()) anim->SetTrigger(name);
    };
    switch (index) {
        case 0:
            trigger(kWeakTrigger);
            // Delays the sound after the animation trigger, and with it the menu, which comes 1.25
            // s after the stop here and 1 s after it in the other endings.
            co_await vexa::Wait(kWaitBeforeDisappointment);
            if (Vol_SoundManager* s = Sounds()) s->VolcanAwwExplotion();
            break;
        case 1:
            trigger(kHappyTrigger);
            if (Vol_SoundManager* s = Sounds()) s->FinalLaugh();
            break;
        default:
            trigger(kBurntTrigger);
            if (Vol_SoundManager* s = Sounds()) s->FinalBurn();
            break;
    }
    if (Vol_UIManager* ui = uiManager.get()) ui->Finish(index);
}

}  // namespace pombo
