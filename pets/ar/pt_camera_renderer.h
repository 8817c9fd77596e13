#pragma once
// The device camera's live picture on a quad behind the scene, scaled to fill the view whatever the
// camera's ratio, with still photos: take one, take it again, or keep it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace vexa {
class Camera;
class MeshRenderer;
class WebCamTexture;
}  // namespace vexa

namespace pombo {

class PT_CameraRenderer : public vexa::Component {
public:
    static constexpr float kQuadDepth = 500.f;
    static constexpr int kMinCorrectWidth = 200;
    static constexpr int kFallbackWidth = 640, kFallbackHeight = 480;

    std::unique_ptr<vexa::WebCamTexture> webcam;
    vexa::Ref<vexa::GameObject> cameraMesh;  // a quad under renderCamera
    bool isCorrected = false;
    float screenVideoRatio = 1.f;
    bool frontFacing = false;  // which camera is asked for when it is made
    vexa::Ref<vexa::MeshRenderer> meshTexture;
    bool havePhoto = false;
    vexa::TexturePtr testTexture;
    vexa::Ref<vexa::Camera> renderCamera, paintCamera;
    vexa::Vec3 meshSize{1, 1, 1};

    PT_CameraRenderer();
    ~PT_CameraRenderer() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartCamera();
    void StartWork();
    void StopWork();
    void TakeFoto();
    void RepeatFoto();
    void OkPhoto();
    bool isPlaying() const;
    // The live picture (the same texture while the component lives).
    vexa::TexturePtr livePicture() const;

private:
    void CorrectRatio();
    vexa::Sequence ReleaseLater();
};

}  // namespace pombo
