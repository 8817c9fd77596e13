/*
 * Steps through the looks in two stages: NextTexture and PrevTexture move the index and fire the
 * animator's trigger, and the pictures change later, when ChangeVolcanTexture arrives as a
 * message. Awake has to run first, since it finds the material and animator the rest relies on.
 */
#include "chemistry/volcano/vol_volcan_change.h"

#include "chemistry/volcano/vol_sound_manager.h"
#include "chemistry/volcano/volcan_lava_look.h"
#include "engine/core/game_object.h"

namespace pombo {

void Vol_VolcanChange::Awake() {
    RegisterVolcanLavaEffect();
    volcanRenderer = vexa::Ref<vexa::MeshRenderer>(GetComponent<vexa::MeshRenderer>());
    if (vexa::MeshRenderer* r = volcanRenderer.get()) {
        // Called before sharedMaterial so that volcanMat is this renderer's own instance.
        r->material(0);
        volcanMat = r->sharedMaterial();
    }
    anim = vexa::Ref<vexa::Animator>(GetComponent<vexa::Animator>());
    BindMessage("NextTexture", [this] { NextTexture(); });
    BindMessage("PrevTexture", [this] { PrevTexture(); });
    BindMessage("ChangeVolcanTexture", [this] { ChangeVolcanTexture(); });
}

void Vol_VolcanChange::NextTexture() {
    actualTexture = (actualTexture + 1) % kModels;
    StartChange();
}

void Vol_VolcanChange::PrevTexture() {
    // Zero is handled apart because (0 - 1) % 3 is -1 in C++, not 2.
    actualTexture = actualTexture == 0 ? kModels - 1 : actualTexture - 1;
    StartChange();
}

void Vol_VolcanChange::StartChange() {
    if (auto* a = anim.get()) a->SetTrigger(kStartTrigger);
    if (auto* s = Vol_SoundManager::instance.get()) s->ChangeVolcan();
}

void Vol_VolcanChange::ChangeVolcanTexture() {
    if (!volcanMat || actualTexture < 0 || actualTexture >= kModels) return;
    const auto index = static_cast<size_t>(actualTexture);
    volcanMat->SetTexture(VolcanLavaShader::kMain, volcanTextures[index]);
    volcanMat->SetTexture(VolcanLavaShader::kDissolveTexture, volcanLavaTextures[index]);
}

}  // namespace pombo
