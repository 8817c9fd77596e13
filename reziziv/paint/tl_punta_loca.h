#pragma once
// The marker tip: loaded in the launcher it does nothing; fired, it trails its colour and on its first
// hit bursts into small tips of that colour, hurting a monster it hits. Passing objects tagged
// "Respawn" burst it without stopping it.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/physics3d/contact_listener.h"
#include "engine/render/material.h"
#include "engine/render/trail_renderer.h"

namespace pombo {

class TL_PuntaLoca : public vexa::Component, public vexa::ContactListener {
public:
    static constexpr float kMiniSpeed = 5.f;
    static constexpr float kMiniLifetime = 3.f;

    vexa::Ref<vexa::TrailRenderer> trail;
    vexa::Template miniBulletsPrefab;
    vexa::Template soundPrefab;
    int pelletCount = 5;
    float spreadAngle = 40.f;
    std::vector<vexa::Quat> pellets;
    bool canMakeDmg = false;
    vexa::Material* markerMaterial = nullptr;
    vexa::Color colorsh = vexa::Color::White();

    void InitialParameters(vexa::Color color);
    void ActivateTrail();
    void Hit(vexa::Vec3 pos, vexa::Quat rot);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(vexa::Collision& collision) override;

    int bursts() const { return bursts_; }

private:
    vexa::Material* TakeMaterial();
    int bursts_ = 0;
};

}  // namespace pombo
