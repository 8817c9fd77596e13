#pragma once
// The fill tube: carried by the tweezers, dipped into the mixed paint where it fills for 4.6 s, then
// carried to the marker body and inserted, which starts the assembly.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/physics2d/contact_listener2d.h"

namespace vexa {
class Animator;
class BoxCollider2D;
class CircleCollider2D;
class Image;
class SpriteRenderer;
}  // namespace vexa

namespace pombo {

class MM_GameStart;
class MM_TimeToFill;
class MM_UI_Manager;
class MM_Transition;
class MM_Sounds;
class MM_NoobTutorial;

class MM_FillTube : public vexa::Component, public vexa::ContactListener2D {
public:
    static constexpr const char* kPaintTag = "MM_ColorFill";
    static constexpr const char* kAssemblyTag = "MM_Assembly";
    static constexpr float kFillSeconds = 4.6f;
    static constexpr float kPaintSinkSeconds = 5.f;
    static constexpr float kEaseSeconds = 0.5f;
    static constexpr float kAssemblyDelay = 0.4f;
    static constexpr vexa::Vec3 kBetweenTips{0.f, -3.f, 0.8f};
    static constexpr vexa::Vec3 kSeated{0.f, 0.186f, 0.8f};

    vexa::Ref<MM_GameStart> gameStartScript;
    vexa::Ref<MM_TimeToFill> timeToFillScript;
    vexa::Ref<MM_UI_Manager> uiManagerScript;
    vexa::Ref<MM_Transition> transitionScript;
    vexa::Ref<MM_Sounds> soundScript;
    vexa::Ref<MM_NoobTutorial> tutorial;
    vexa::Ref<vexa::SpriteRenderer> mixedColor;
    vexa::Ref<vexa::GameObject> tubeFilled;
    vexa::Ref<vexa::GameObject> paintHeight;
    bool startFilling = false;
    bool allreadyFill = false;
    float fillingTime = 0;
    vexa::Ref<vexa::Image> absorbingBar;
    vexa::Ref<vexa::Animator> absorbingBarAnim;
    vexa::Ref<vexa::Image> markerAlgodon;
    vexa::Ref<vexa::Image> markerAlgodon2;
    vexa::Ref<vexa::GameObject> tubeMask;
    vexa::Ref<vexa::GameObject> tweezerGO;
    bool moveToTweezer = false;
    float verticalAngleTime = 0;
    vexa::Ref<vexa::GameObject> colorTube;
    float movingToPaintTime = 0;
    bool moveToPaint = false;
    vexa::Ref<vexa::GameObject> assemblyTube;
    float movingToAssemblyTime = 0;
    bool moveToAssembly = false;
    vexa::Ref<vexa::CircleCollider2D> circleCollider;
    vexa::Ref<vexa::BoxCollider2D> boxCollider;
    vexa::Ref<vexa::SpriteRenderer> shareAlgodon;

    void Update() override;
    // Picked up: carry collider instead of the grab collider, child of the tweezers, easing upright.
    void MoveToTweezer();
    void OnTriggerEnter2D(vexa::Collider2D& other) override;

    // Inserted into the marker body (no more pick-ups or dips from here on).
    bool inserted() const { return inserted_; }
    void DumpState(nlohmann::json& out) const override;

private:
    void FillStep(float dt);
    void EndFill();
    void EaseUpright(float dt);
    void EaseIntoPaint(float dt);
    void EaseIntoAssembly(float dt);
    void EaseLocalPosition(vexa::Vec3 target, float f);
    void Dip();
    void Insert();
    vexa::Sequence AssemblySequence();
    vexa::Color Mix() const;
    void SetAbsorbing(bool on);
    void SetBarShown(bool on);
    bool inserted_ = false;
};

}  // namespace pombo
