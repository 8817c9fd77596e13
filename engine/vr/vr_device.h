#pragma once
// The platform's VR layer: which headset is loaded ("cardboard", or none) and whether VR rendering
// is on. While both hold, the main camera carries a VrRig (added when needed, taken off again when
// VR ends) and the screen is in landscape; switching off gives the single camera and the screen's
// earlier orientation back.
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/screen.h"
#include "engine/vr/vr_rig.h"

namespace vexa {

class VrDevice : public FrameSystem {
public:
    static constexpr const char* kCardboard = "cardboard";
    static constexpr const char* kNone = "None";

    // The settings of the rigs made from now on (and of the one in use, at the next frame).
    VrRigSettings rigSettings;

    VrDevice() = default;
    // Gives the screen its earlier orientation back if VR was still on.
    ~VrDevice() override;
    VrDevice(const VrDevice&) = delete;
    VrDevice& operator=(const VrDevice&) = delete;

    static VrDevice& Install(Engine& engine);
    static VrDevice* Find();

    // "cardboard" loads the viewer and switches VR rendering on; "None" (or "") unloads it and
    // switches it off. Any other name is refused with a log line and changes nothing.
    bool LoadDeviceByName(std::string_view name);
    // Empty while no device is loaded.
    const std::string& loadedDeviceName() const { return loaded_; }
    // Rendering on only takes effect while a device is loaded.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    bool active() const { return enabled_ && !loaded_.empty(); }
    // The rig on the main camera while VR is active.
    VrRig* rig() const { return rig_.get(); }

    void OnAfterUpdate() override;
    int order() const override { return 900; }

private:
    void Apply();
    void Attach();
    void Detach();

    std::string loaded_;
    bool enabled_ = false;
    bool turnedScreen_ = false;
    ScreenOrientation orientationBefore_ = ScreenOrientation::Portrait;
    Ref<VrRig> rig_;
    bool rigAdded_ = false;  // this layer put the rig there (and takes it off again)
};

}  // namespace vexa
