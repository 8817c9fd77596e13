#pragma once
// A small tip from a marker tip's burst: it paints a splat of its colour where it lands on a paintable
// or moving surface and hurts a monster it touches; its lifetime, not a hit, ends it.
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/physics3d/contact_listener.h"
#include "engine/render/trail_renderer.h"

namespace pombo {

class TL_MiniPuntaLoca : public vexa::Component, public vexa::ContactListener {
public:
    vexa::Color colorsh = vexa::Color::White();
    vexa::Ref<vexa::TrailRenderer> trail;

    void SetColor(vexa::Color color);
    void CreateParticle(vexa::Collision& collision);
    void OnCollisionEnter(vexa::Collision& collision) override { CreateParticle(collision); }
};

}  // namespace pombo
