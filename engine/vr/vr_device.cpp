/*
 * Keeps the screen orientation and the main camera's rig in step with whether VR is active. The
 * public switches only change the state and call Apply, which also runs after each update;
 * repeating it is harmless because it acts on differences. That repeat is what moves the rig when
 * the main camera changes and carries new rigSettings to it.
 */
#include "engine/vr/vr_device.h"

#include "engine/core/log.h"

namespace vexa {

VrDevice& VrDevice::Install(Engine& engine) {
    if (VrDevice* existing = engine.FindService<VrDevice>()) return *existing;
    VrDevice& device = engine.SetService(std::make_unique<VrDevice>());
    engine.AddSystem(&device);
    return device;
}

VrDevice* VrDevice::Find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->FindService<VrDevice>() : nullptr;
}

VrDevice::~VrDevice() {
    if (turnedScreen_) Screen::SetOrientation(orientationBefore_);
}

bool VrDevice::LoadDeviceByName(std::string_view name) {
    if (name == kCardboard) {
        loaded_ = kCardboard;
        enabled_ = true;
    } else if (name.empty() || name == kNone) {
        loaded_.clear();
        enabled_ = false;
    } else {
        Log::Warning("VR: no device '" + std::string(name) + "'; keeping '" + (loaded_.empty() ? kNone : loaded_) + "'");
        return false;
    }
    Apply();
    return true;
}

void VrDevice::SetEnabled(bool on) {
    enabled_ = on;
    Apply();
}

void VrDevice::OnAfterUpdate() { Apply(); }

void VrDevice::Apply() {
    if (active()) {
        // The orientation is saved only on the way in; saving it on each call would replace it
        // with the landscape set here.
        if (!turnedScreen_) {
            orientationBefore_ = Screen::orientation();
            Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
            turnedScreen_ = true;
        }
        Attach();
    } else {
        Detach();
        if (turnedScreen_) Screen::SetOrientation(orientationBefore_);
        turnedScreen_ = false;
    }
}

void VrDevice::Attach() {
    Camera* main = Camera::main();
    if (rig_ && rig_->head() == main && rig_->isActiveAndEnabled()) {
        rig_->settings = rigSettings;
        return;
    }
    Detach();
    if (!main) return;  // no camera yet: tried again next frame
    VrRig* rig = main->GetComponent<VrRig>();
    // Remembers who made the rig: Detach destroys one added here, but merely disables one the
    // camera already had.
    rigAdded_ = rig == nullptr;
    if (rig) {
        rig->settings = rigSettings;
        rig->SetEnabled(true);
    } else {
        rig = &main->gameObject().AddComponent<VrRig>(rigSettings);
    }
    rig_ = rig;
}

void VrDevice::Detach() {
    VrRig* rig = rig_.get();
    rig_.Reset();
    if (!rig) return;
    // Disabling first makes the rig drop its eyes and restore the head, whether or not it is
    // destroyed next.
    rig->SetEnabled(false);
    if (rigAdded_) Destroy(rig);
    rigAdded_ = false;
}

}  // namespace vexa
