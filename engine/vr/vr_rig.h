#pragma once
// A stereo view on a camera's object: two child eye cameras at +-separation/2 along the head's x draw
// into their own pictures, which are laid side by side on the screen through the lens (in place of
// the head camera, which stays the main camera for rays and look-ups), each with a gaze ring in its
// middle. The head turns with the gyroscope. Put on an object that has a Camera.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen_post_process.h"
#include "engine/vr/vr_lens.h"
#include "engine/vr/vr_reticle.h"

namespace vexa {

struct VrRigSettings {
    float eyeSeparation = 0.064f;  // world units between the two eyes
    VrLensSettings lens;
    bool showReticle = true;
    VrReticleStyle reticle;
    bool trackHead = true;           // the head's local rotation follows the gyroscope
    Quat headCorrection = QuatIdentity();  // applied after the attitude: the device's frame to the view's
};

class VrRig : public Component, public ScreenPostProcess {
public:
    enum Eye { Left = 0, Right = 1 };

    VrRig() = default;
    explicit VrRig(const VrRigSettings& initial) : settings(initial) {}

    VrRigSettings settings;

    Camera* head() const { return head_.get(); }
    Camera* eyeCamera(Eye eye) const { return eyes_[eye].get(); }
    const RenderTexturePtr& eyeTexture(Eye eye) const { return textures_[eye]; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    bool Replaces(const Camera& camera) const override;
    void Draw(Painter& painter) override;
    void DumpState(nlohmann::json& out) const override;

private:
    void BuildEyes();
    void DropEyes();
    // Head turn, eye offsets, lenses and picture sizes as they should be this frame.
    void Sync();

    Ref<Camera> head_;
    std::array<Ref<Camera>, 2> eyes_;
    std::array<RenderTexturePtr, 2> textures_;
    Quat restRotation_ = QuatIdentity();
    bool gyroWasOn_ = false;
    bool registered_ = false;
    std::vector<PaintVertex> scratch_;
};

}  // namespace vexa
