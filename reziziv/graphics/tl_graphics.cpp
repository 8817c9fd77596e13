/*
 * Applies a stored quality tier to multisampling, the extra light and the menu buttons. Start and
 * the "EnabledChanges" message read the tier from Prefs, while "ChangeGraphics" stores a new one
 * first; both ways end in Apply. Awake saves the multisampling that OnDestroy puts back.
 */
#include "reziziv/graphics/tl_graphics.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/render/painter.h"

namespace pombo {

using vexa::Color;
using vexa::Prefs;

void TL_Graphics::Awake() {
    // Must be read before the first Apply, or UnloadPipeline would restore a tier's value instead
    // of the app's.
    defaultMultisampling_ = vexa::Painter::multisampling();
    BindMessage("ChangeGraphics", [this](const vexa::MessageArg& arg) {
        // A message whose argument is not an int is ignored.
        if (const int* i = std::get_if<int>(&arg)) ChangeGraphics(*i);
    });
    BindMessage("EnabledChanges", [this] { EnabledChanges(); });
}

void TL_Graphics::Start() { EnabledChanges(); }

// Leaving the level gives the app its own multisampling back.
void TL_Graphics::OnDestroy() { UnloadPipeline(); }

void TL_Graphics::ChangeGraphics(int index) {
    Prefs::SetInt(kQualityKey, index);
    Apply(index);
}

void TL_Graphics::EnabledChanges() { Apply(Prefs::GetInt(kQualityKey)); }

void TL_Graphics::UnloadPipeline() { vexa::Painter::SetMultisampling(defaultMultisampling_); }

void TL_Graphics::TintQualityButtons(int tier, vexa::Image* low, vexa::Image* mid, vexa::Image* high, Color disableColor) {
    if (tier < 0 || tier > 2) return;
    vexa::Image* buttons[] = {low, mid, high};
    // Tier 1 turns mid white and gives low and high disableColor; null buttons are skipped.
    for (int i = 0; i < 3; ++i)
        if (buttons[i]) buttons[i]->color = i == tier ? Color::White() : disableColor;
}

void TL_Graphics::Apply(int tier) {
    if (tier < 0 || tier > 2) return;
    if (!itsVR) {
        // Tiers 0 and 1 share the low pipeline, so the light is what tells them apart in the
        // scene.
        const TL_RenderPipeline& pipeline = tier == 2 ? pipelineHigh : pipelineLow;
        vexa::Painter::SetMultisampling(pipeline.multisampling);
    }
    hdr_ = tier == 2;
    if (auto* light = lightokun.get()) light->SetActive(tier >= 1);
    TintQualityButtons(tier, lowImg.get(), midImg.get(), highImg.get(), disableColor);
    vexa::Log::Message("TL_Graphics: tier " + std::to_string(tier));
}

}  // namespace pombo
