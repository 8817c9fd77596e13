#pragma once
// The lava lamp's stages (solutions, colour, tablets, lava) and the lamp's look: the lava colour
// follows the water, and the lava's speed, particles and closing song follow the tablet count.
#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"

namespace pombo {

class LL_SoundManager;
class LL_UIManager;

class LL_Main : public vexa::Component {
public:
    vexa::Ref<LL_SoundManager> soundManager;
    vexa::Ref<LL_UIManager> uiManager;
    vexa::Ref<vexa::Animator> firstAnim;      // the stage transitions, disabled until the colour stage
    vexa::Ref<vexa::Animator> characterAnim;  // triggers "First", "Second", "Third"
    float particleChangeTime = 2.f;           // from the first sparkle to the lava look
    vexa::Ref<vexa::GameObject> finalParticles;
    vexa::Ref<vexa::GameObject> solutions;
    vexa::Ref<vexa::GameObject> lavaMask;
    std::vector<vexa::Ref<vexa::GameObject>> tables;  // hidden when the lava look takes over
    vexa::Ref<vexa::ParticleSystem> lavaParticlesUp;
    vexa::Ref<vexa::ParticleSystem> lavaParticlesDown;
    vexa::Color waterColor = vexa::Color::White();
    vexa::MaterialPtr lavaMat;
    int tablets = 0;  // tablets in the lamp; becomes the lava's index when the lava starts
    // Indexed by tablet count − 1.
    std::array<float, 3> tabletsSpeed1{};
    std::array<float, 3> tabletsSpeed2{};
    std::array<float, 3> tabletsSpeed3{};
    std::array<float, 3> tabletsSpeed4{};
    std::array<float, 3> lavaParticleSpeed{};
    std::array<float, 3> lavaParticleTime{};
    bool firstAnimActivated = false;
    bool secondAnimActivated = false;

    static constexpr float kStartSpeed = 0.05f;
    static constexpr std::array<float, 3> kEmissionRates{5.f, 15.f, 30.f};
    static constexpr const char* kMainColor = "_MainColor";
    // The start-up speeds and the lava's speeds are separate properties of the lamp's shader.
    static constexpr std::array<const char*, 4> kStartSpeedNames{"Speed1", "Speed2", "Speed3", "Speed4"};
    static constexpr std::array<const char*, 4> kLavaSpeedNames{"_Speed1", "_Speed2", "_Speed3", "_Speed4"};

    void Awake() override;
    void Start() override;

    // Scene buttons and the transition animation.
    void ContinueToColor();
    void ContinueToTablets();
    void StartFinalEffect();

    // From the stages.
    void SolutionClick();
    void CombinePaint();
    void NewColor(vexa::Color colorsh);
    void AddTablet();
    void RemoveTablet();
    void ContinueToExplotion();

    // The lava's index for a tablet count at the moment the lava starts (one tablet is taken off).
    static int LavaIndexFor(int tabletsInLamp);
    bool lavaStarted() const { return lavaStarted_; }

private:
    vexa::Sequence FinalEffect();
    void SetLavaSpeeds(int n);
    bool lavaStarted_ = false;
};

}  // namespace pombo
