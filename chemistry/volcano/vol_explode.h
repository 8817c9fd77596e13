#pragma once
// The eruption: the temperature sets the lava column's and the boom's speed and size and the power;
// the tablets set the length. A rumble of 0.2-second ticks shakes and vibrates for 3 s, the volcano
// explodes, the lava runs down for as long as the tablets say, and then the character reacts with
// one of three endings before the end-of-experiment menu.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/particles/particle_system.h"

namespace pombo {

class Vol_VolcanChange;
class Vol_UIManager;

class Vol_Explode : public vexa::Component {
public:
    // What drives the boom particles' playback: the temperature gives the boom its own speed
    // (volBoomSpeed, 1 to 3) and the column a speed of its own (volColSpeed, 5 to 20). The boom's
    // simulation speed follows the boom's own value, so a hot volcano booms faster without the boom
    // racing at the column's pace.
    enum class BoomPlayback { BoomSpeed, ColumnSpeed };
    static constexpr BoomPlayback kBoomPlayback = BoomPlayback::BoomSpeed;

    static constexpr float kRumbleTick = 0.2f;
    // The column's blend towards black is picked at random up to this much: more reads as smoke, not lava.
    static constexpr float kColumnMaxDarkening = 0.3f;
    // Mixed tablet colours come out muddy; half lava orange keeps the column glowing, still tinted.
    static constexpr vexa::Color kLavaGlow{1.f, 0.5f, 0.f, 1.f};
    static constexpr float kLavaGlowShare = 0.65f;
    static constexpr float kSecondsBeforeEruption = 3.f;
    static constexpr float kLavaStart = 0.9999f;  // "_Dis" when the lava starts to run
    static constexpr float kLavaSpread = 0.9899f;  // how far "_Dis" falls (to 0.01)
    static constexpr float kWaitBeforeReaction = 1.f;
    static constexpr float kWaitBeforeDisappointment = 0.25f;
    static constexpr float kWeakPowerMax = 3.f;    // at or below: the weak ending
    static constexpr float kScreamPower = 3.f;     // at or above: the scream
    static constexpr float kStrongPowerMin = 7.f;  // above: the punch track and the burnt ending

    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
    };
    static constexpr Shake kRumbleShake{2.f, 10.f, 0.1f, 5.f};
    static constexpr Shake kExplosionShake{10.f, 10.f, 0.1f, 1.f};

    vexa::Ref<vexa::GameObject> particleMainGO;
    vexa::Ref<vexa::GameObject> rocksPaticleGO;
    vexa::Ref<vexa::GameObject> boomPaticleGO;
    vexa::Ref<vexa::ParticleSystem> columnParticle;  // taken from the objects above
    vexa::Ref<vexa::ParticleSystem> rockParticle;
    vexa::Ref<vexa::ParticleSystem> boomParticle;
    vexa::Ref<Vol_VolcanChange> lavaScript;
    vexa::Ref<Vol_UIManager> uiManager;
    vexa::Ref<vexa::AudioSource> audioRef;
    vexa::Ref<vexa::Animator> monito;

    float explotionMinDuration = 2.f;
    float explotionDuration = 5.f;
    float explotionMinPower = 1.f;
    float explotionMaxPower = 10.f;
    float explodePower = 0.f;
    vexa::Color color = vexa::Color::Red();

    bool startLava = false;
    float lavaTiming = 4.8f;
    float lavaActualTime = 0.f;

    float volColMinSpeed = 5.f;
    float volColMinMinStartSize = 2.f;
    float volColMinMaxStartSize = 4.f;
    float volColMaxSpeed = 20.f;
    float volColMaxMinStartSize = 5.f;
    float volColMaxMaxStartSize = 30.f;
    float volColSpeed = 20.f;
    float volColMinStartSize = 5.f;
    float volColMaxStartSize = 30.f;

    float volBoomMinSpeed = 1.f;
    float volBoomMinMinStartSize = 1.f;
    float volBoomMinMaxStartSize = 2.f;
    float volBoomMaxSpeed = 3.f;
    float volBoomMaxMinStartSize = 3.f;
    float volBoomMaxMaxStartSize = 5.f;
    float volBoomSpeed = 1.f;
    float volBoomMinStartSize = 1.f;
    float volBoomMaxStartSize = 2.f;

    void Awake() override;
    void Update() override;

    void StartExplotion(int tablets, float tempValue, vexa::Color colorsh);
    void Explode();
    void StopExplotion();

    bool started() const { return started_; }
    // The 0.2-second ticks the rumble has made so far (each one vibrates).
    int rumbleTicks() const { return rumbleTicks_; }
    // 0 weak, 1 happy, 2 burnt, for a power.
    static int EndingFor(float power);

private:
    vexa::Sequence Rumble(float secondsBefore, float secondsAfter);
    vexa::Sequence Ending();
    void Tick();
    void ApplyTemperature(float t);
    void SetDissolve(float value);
    static void ShakeCamera(const Shake& shake);

    bool started_ = false;
    int rumbleTicks_ = 0;
};

}  // namespace pombo
