#pragma once
// The bath brush: a finger drags it over the pet; while it is held, a short sphere cast from under the
// finger tells the bath whether it is scrubbing the pet. Lifted, it goes back to its rest.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace vexa {
class Camera;
class SpriteRenderer;
}  // namespace vexa

namespace pombo {

class PT_Shower;

class PT_Brush : public vexa::Component {
public:
    static constexpr const char* kPetTag = "Player";
    static constexpr float kCastRadius = 0.1f;
    static constexpr float kCastDistance = 10.f;
    // Where a lifted brush rests, whatever its start.
    static constexpr vexa::Vec3 kRestPosition{0.07613868f, 4.224779f, -3.464474f};

    vexa::Ref<PT_Shower> shower;
    vexa::Vec3 screenPoint{0, 0, 0};
    vexa::Vec3 offset{0, 0, 0};
    vexa::Ref<vexa::Camera> cam;
    bool fingerTouch = false;
    vexa::Vec2 touchPos{0, 0};
    vexa::Ref<vexa::SpriteRenderer> spriteRenderer;
    std::array<vexa::SpritePtr, 2> brushSprites{};  // 0 idle, 1 scrubbing

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void FingerDown(vexa::Vec2 screen);
    void DragTouch(vexa::Vec2 screen);
    void TouchUp();

private:
    vexa::Camera* Camera() const;
    vexa::Vec3 WorldUnderFinger(vexa::Vec2 screen) const;
    void Picture(int index);
    void Release();
};

}  // namespace pombo
