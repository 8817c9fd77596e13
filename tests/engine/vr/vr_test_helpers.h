#pragma once
// A rendered scene with the VR layer installed: a head camera at the origin looking along +z, and
// helpers to find things in the side-by-side frame.
#include "engine/vr/vr_device.h"
#include "tests/engine/render/render_system_test_helpers.h"

namespace vexa::testing {

class VrSceneTest : public RenderSceneTest {
protected:
    // Landscape 1920 x 1080 logical pixels drawn onto a painter of this size.
    void StartVr(int width = 192, int height = 108) {
        StartRendering(width, height);
        device_ = &VrDevice::Install(engine());
        device_->rigSettings.showReticle = false;
    }
    void TearDown() override {
        if (device_) device_->LoadDeviceByName(VrDevice::kNone);
        RenderSceneTest::TearDown();
    }

    Camera& AddHead(Color background, bool orthographic = false) {
        GameObject& go = GameObject::Create("Head");
        go.SetTag(Camera::kMainCameraTag);
        Camera& camera = go.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.backgroundColor = background;
        return camera;
    }

    // The painter pixel at a normalised point of an eye's half (0..1 across, 0..1 down).
    Rgba8 EyePixel(const Texture& frame, int eye, float u, float v) {
        const float half = frame.width() * 0.5f;
        return frame.GetPixel(static_cast<int>(eye * half + u * half), static_cast<int>(v * frame.height()));
    }

    VrDevice* device_ = nullptr;
};

}  // namespace vexa::testing
