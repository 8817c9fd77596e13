#pragma once
// A sticker from the sticker gun: it sticks once where it lands (riding on a monster it hits, which
// it hurts), then shrinks from 2.5 s and is gone 6.5 s after landing.
#include "engine/core/game_object.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/contact_listener.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace pombo {

class TL_Sticker : public vexa::Component, public vexa::ContactListener {
public:
    vexa::Ref<vexa::MeshRenderer> sprite;
    bool startSize = false;
    float destroyTime = 4.f;
    float startSizeTime = 2.5f;
    float actualTime = 0;
    vexa::Vec3 scale{1, 1, 1};
    vexa::Ref<vexa::BoxCollider> col;

    void ChangeSticker(const vexa::TexturePtr& picture);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(vexa::Collision& collision) override;

private:
    bool stuck_ = false;
};

}  // namespace pombo
