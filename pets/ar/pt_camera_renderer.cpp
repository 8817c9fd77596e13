/*
 * Runs the device camera and shows its picture on a quad. Start makes the webcam and plays it;
 * while it plays, Update sizes the quad once and keeps the webcam's texture on it. TakeFoto reads
 * the pixels into a still and stops the webcam, after which RepeatFoto plays it again and OkPhoto
 * lets the still go a moment later. All of it shares the one webcam object, which is null until
 * Start, so the methods test for it.
 */
#include "pets/ar/pt_camera_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/web_cam_texture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace pombo {

// Constructor and destructor are defined here because the header only forward-declares
// WebCamTexture, and the unique_ptr needs the full type to delete it.
PT_CameraRenderer::PT_CameraRenderer() = default;
PT_CameraRenderer::~PT_CameraRenderer() = default;

void PT_CameraRenderer::Start() {
    if (!webcam) webcam = std::make_unique<vexa::WebCamTexture>(vexa::WebCamTexture::FirstFacing(frontFacing));
    StartCamera();
}

void PT_CameraRenderer::OnDestroy() {
    if (webcam) webcam->Stop();
}

void PT_CameraRenderer::StartCamera() {
    if (webcam) webcam->Play();
}

void PT_CameraRenderer::StartWork() { StartCamera(); }

bool PT_CameraRenderer::isPlaying() const { return webcam && webcam->isPlaying(); }

vexa::TexturePtr PT_CameraRenderer::livePicture() const { return webcam ? webcam->texture() : nullptr; }

void PT_CameraRenderer::Update() {
    if (!isPlaying()) return;
    // A width of 200 or less is taken as no real picture size yet, so the fit waits for a later
    // frame.
    if (!isCorrected && webcam->width() > kMinCorrectWidth) CorrectRatio();
    if (cameraMesh && cameraMesh->activeInHierarchy())
        if (auto* r = cameraMesh->GetComponent<vexa::MeshRenderer>()) {
            vexa::Material& m = r->material(0);
            // The comparison avoids setting the same texture every frame, and puts the picture
            // back after StopWork has cleared it.
            if (m.mainTexture() != webcam->texture()) m.SetMainTexture(webcam->texture());
        }
}

void PT_CameraRenderer::CorrectRatio() {
    const float w = webcam && webcam->width() > kMinCorrectWidth ? static_cast<float>(webcam->width()) : kFallbackWidth;
    const float h = webcam && webcam->width() > kMinCorrectWidth ? static_cast<float>(webcam->height()) : kFallbackHeight;
    const float sw = static_cast<float>(vexa::Screen::width()), sh = static_cast<float>(vexa::Screen::height());
    // Long screen side over short side, divided by the picture's ratio: a 1080 x 1920 screen and a
    // 640 x 480 picture give 1.778 / 1.333 = 1.333.
    screenVideoRatio = (std::max(sw, sh) / std::min(sw, sh)) / (w / h);
    isCorrected = true;
    vexa::GameObject* quad = cameraMesh.get();
    vexa::Camera* view = renderCamera.get();
    if (!quad || !view) return;
    // The quad covers the view at its depth; the picture keeps its ratio and its sides are cut off.
    const float height = 2.f * kQuadDepth * std::tan(glm::radians(view->fieldOfView) / 2.f);
    const float width = height * sw / sh;
    // The larger of two widths wins, so neither direction is left uncovered. With a 60 degree view
    // on 1080 x 1920, height is 577.4 and width 324.8; a 640 x 480 picture needs 769.8 to reach
    // that height, so the quad becomes 769.8 x 577.4.
    const float pictureWidth = std::max(width, height * w / h);
    meshSize = {pictureWidth, pictureWidth * h / w, 1};
    // The width chosen above already gives at least this height, so this only makes up for
    // rounding.
    if (meshSize.y < height) meshSize *= height / meshSize.y;
    if (vexa::Camera* paint = paintCamera.get(); paint && paint->orthographic && view->orthographic && view->orthographicSize > 0)
        meshSize *= paint->orthographicSize / view->orthographicSize;
    quad->transform().SetLocalScale(meshSize);
    quad->transform().SetLocalPosition({0, 0, kQuadDepth});
    vexa::Log::Message("tamaño de la imagen de la cámara: " + std::to_string(meshSize.x) + " x " + std::to_string(meshSize.y));
}

void PT_CameraRenderer::TakeFoto() {
    // A second call does nothing until RepeatFoto or OkPhoto has cleared havePhoto.
    if (havePhoto || !webcam) return;
    const int w = webcam->width(), h = webcam->height();
    testTexture = vexa::Texture::FromPixels(w, h, webcam->GetPixels(), "PT_CameraPhoto");
    if (vexa::MeshRenderer* r = meshTexture.get(); r && testTexture) r->material(0).SetMainTexture(testTexture);
    webcam->Stop();
    havePhoto = true;
}

void PT_CameraRenderer::RepeatFoto() {
    StartCamera();
    havePhoto = false;
}

void PT_CameraRenderer::OkPhoto() {
    havePhoto = false;
    StartSequence(ReleaseLater(), "Release");
}

vexa::Sequence PT_CameraRenderer::ReleaseLater() {
    co_await vexa::Wait(0.2f);
    testTexture.reset();
}

void PT_CameraRenderer::StopWork() {
    if (isPlaying()) webcam->Stop();
    if (cameraMesh && cameraMesh->activeInHierarchy())
        if (auto* r = cameraMesh->GetComponent<vexa::MeshRenderer>()) r->material(0).SetMainTexture(nullptr);
}

}  // namespace pombo
