#pragma once
// On every pet: brings back the pet's saved skin when the pet is made (or its default skin), saves
// it, washes it off after a bath, and shows the bath's bubbles and the sparkle that follows.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace vexa {
class GameObject;
class MeshRenderer;
}  // namespace vexa

namespace pombo {

class PT_PaintCanvas;

class PT_PetTexture : public vexa::Component {
public:
    // The material property the bath moves from painted (minVal) to clean (maxVal).
    static constexpr const char* kShowerProperty = "_Shower";
    static constexpr float kSparkleSeconds = 4.f;
    static constexpr float kSparkleFadeSeconds = 1.f;

    vexa::Ref<PT_PaintCanvas> paintCanvas;
    std::string petName;
    vexa::MaterialPtr mat;  // the body's own material instance, which shows the paint
    vexa::TexturePtr defaultTexture;
    vexa::Ref<vexa::MeshRenderer> mesh;
    float minVal = 0.f;
    float maxVal = 1.f;
    vexa::Ref<vexa::GameObject> bubbleParticles;
    vexa::Ref<vexa::GameObject> particlesGO;

    void Awake() override;
    void Start() override;

    // Finds the canvas, takes the object's name and shows the saved skin or the default one.
    void FindSetTexture();
    void SetDefaultTexture();
    // Writes the painted skin to the pet's file; false when it could not be written.
    bool StoreImg();
    // Deletes the saved skin and makes the pet again with its default skin.
    void ResetOriginalTexture();
    void ShowBobols();
    void Shiny();

    // Whether the skin now shown came from the pet's file.
    bool loadedSavedSkin() const { return loadedSavedSkin_; }

private:
    vexa::Sequence ShinySequence();
    bool loadedSavedSkin_ = false;
};

}  // namespace pombo
