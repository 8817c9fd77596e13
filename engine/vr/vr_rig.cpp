/*
 * Splits the camera on its object into two child cameras that render to textures, then draws those
 * textures side by side through the lens with a reticle on top. OnEnable saves the head's rotation
 * and the gyroscope's state, builds the eyes and registers for post-processing; OnDisable undoes
 * this. In between, Sync copies the head's pose and camera settings to the eyes at each Update,
 * and Draw turns their textures into the final picture.
 */
#include "engine/vr/vr_rig.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"

namespace vexa {
namespace {

constexpr const char* kEyeNames[2] = {"Left Eye", "Right Eye"};

// An eye's half of the logical screen, in painter pixels (y down).
ClipRect EyeRect(int eye) {
    const int half = Screen::width() / 2;
    // On a screen 800 wide, eye 0 covers x from 0 to 400 and eye 1 from 400 to 800.
    return {eye * half, 0, half, Screen::height()};
}

}  // namespace

void VrRig::OnEnable() {
    head_ = GetComponent<Camera>();
    if (!head_) {
        Log::Warning("VrRig: '" + gameObject().name() + "' has no camera to split into two eyes");
        return;
    }
    // The rotation and the gyroscope's state are read before anything here changes them, since
    // OnDisable puts both back.
    restRotation_ = transform().localRotation();
    Gyroscope& gyro = Engine::current().input().gyro();
    gyroWasOn_ = gyro.enabled();
    if (settings.trackHead) gyro.SetEnabled(true);
    BuildEyes();
    if (RenderSystem* render = RenderSystem::Find()) {
        render->AddPostProcess(this);
        registered_ = true;
    }
    // Gives the eyes the head's settings at once, rather than leaving them with a new camera's
    // defaults until the first Update.
    Sync();
}

void VrRig::Update() { Sync(); }

void VrRig::OnDisable() {
    if (registered_)
        if (RenderSystem* render = RenderSystem::Find()) render->RemovePostProcess(this);
    registered_ = false;
    DropEyes();
    // If OnEnable found no camera it returned before saving anything, so there is nothing to
    // restore.
    if (head_) {
        transform().SetLocalRotation(restRotation_);
        if (Engine* engine = Engine::currentOrNull()) engine->input().gyro().SetEnabled(gyroWasOn_);
    }
    head_.Reset();
}

void VrRig::BuildEyes() {
    for (int i = 0; i < 2; ++i) {
        // An eye that still exists is kept, so a repeated call adds no second one.
        if (eyes_[i]) continue;
        GameObject& eye = GameObject::Create(kEyeNames[i], &transform());
        eye.SetLayer(gameObject().layer());
        eyes_[i] = &eye.AddComponent<Camera>();
        textures_[i] = RenderTexture::Make(std::max(1, Screen::width() / 2), std::max(1, Screen::height()), kEyeNames[i]);
        eyes_[i]->targetTexture = textures_[i];
    }
}

void VrRig::DropEyes() {
    for (int i = 0; i < 2; ++i) {
        if (Camera* eye = eyes_[i].get()) {
            // Off at once so no eye draws in this frame; the object goes at the frame's end.
            eye->gameObject().SetActive(false);
            Destroy(&eye->gameObject());
        }
        eyes_[i].Reset();
        textures_[i].reset();
    }
}

void VrRig::Sync() {
    Camera* head = head_.get();
    if (!head) return;
    if (settings.trackHead)
        transform().SetLocalRotation(Engine::current().input().gyro().attitude() * settings.headCorrection);
    const int width = std::max(1, Screen::width() / 2), height = std::max(1, Screen::height());
    for (int i = 0; i < 2; ++i) {
        Camera* eye = eyes_[i].get();
        if (!eye) continue;
        // Each eye sits half the separation from the head along its local x axis: a separation of
        // 0.06 gives -0.03 and 0.03.
        const float side = i == Left ? -0.5f : 0.5f;
        eye->transform().SetLocalPosition(Vec3(side * settings.eyeSeparation, 0.f, 0.f));
        eye->transform().SetLocalRotation(QuatIdentity());
        eye->orthographic = head->orthographic;
        eye->orthographicSize = head->orthographicSize;
        eye->fieldOfView = head->fieldOfView;
        eye->nearClipPlane = head->nearClipPlane;
        eye->farClipPlane = head->farClipPlane;
        eye->cullingMask = head->cullingMask;
        // The eyes clear to a solid, opaque colour whatever the head's own clear flags and
        // background alpha are.
        eye->backgroundColor = head->backgroundColor.WithAlpha(1.f);
        eye->clearFlags = CameraClearFlags::SolidColor;
        eye->depth = head->depth;
        // The screen can change size while the rig is on, for instance when it is turned, so the
        // textures follow it, but are resized only on a real difference.
        if (textures_[i]->width() != width || textures_[i]->height() != height) textures_[i]->Resize(width, height);
    }
}

bool VrRig::Replaces(const Camera& camera) const { return head_.get() == &camera && isActiveAndEnabled(); }

void VrRig::Draw(Painter& painter) {
    if (!head_) return;
    // Built anew for each draw, so a change to settings.lens shows in the next picture without any
    // notice to the rig.
    const VrLens lens(settings.lens);
    for (int i = 0; i < 2; ++i) {
        if (!textures_[i]) continue;
        const ClipRect rect = EyeRect(i);
        scratch_.clear();
        lens.AppendMesh(rect, scratch_);
        painter.DrawTriangles(scratch_, textures_[i]->texture());
    }
    if (!settings.showReticle) return;
    scratch_.clear();
    for (int i = 0; i < 2; ++i) {
        const ClipRect rect = EyeRect(i);
        // The ring is drawn straight to the screen, not through the lens. It still marks the
        // middle of the eye's view, because the distortion scales about the lens centre and leaves
        // that point in place.
        VrReticle::AppendRing(Vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f), settings.reticle, scratch_);
    }
    painter.DrawTriangles(scratch_);
}

void VrRig::DumpState(nlohmann::json& out) const {
    out["eyeSeparation"] = settings.eyeSeparation;
    out["k1"] = settings.lens.k1;
    out["k2"] = settings.lens.k2;
    out["eyes"] = (eyes_[0] ? 1 : 0) + (eyes_[1] ? 1 : 0);
}

}  // namespace vexa
