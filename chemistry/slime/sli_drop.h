#pragma once
// A falling drop of solution A or B. Landing in the glass (tag "Finish") counts it; landing on the
// floor (tag "Respawn") leaves a short-lived splash. Either way it is gone.
#include "engine/core/game_object.h"
#include "engine/physics2d/contact_listener2d.h"
#include "engine/render/sprite_renderer.h"

namespace pombo {

class Sli_Drop : public vexa::Component, public vexa::ContactListener2D {
public:
    vexa::Ref<vexa::SpriteRenderer> dropRenderer;
    int solutionType = 0;  // 0 counts for A, anything else for B
    vexa::Template waterDrop;

    static constexpr const char* kGlassTag = "Finish";
    static constexpr const char* kFloorTag = "Respawn";
    static constexpr float kSplashLifetime = 0.5f;

    void OnTriggerEnter2D(vexa::Collider2D& other) override;
    void OnCollisionEnter2D(vexa::Collision2D& collision) override;
    // What the drop does on touching this object; a drop lands only once.
    void Land(vexa::GameObject& other);

private:
    bool landed_ = false;
};

}  // namespace pombo
