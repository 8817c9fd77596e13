#pragma once
// A printed picture that the camera may see. While the tracker sees it, this object is held at the
// picture's pose (seen from the AR camera) and its children are active, so what stands on them
// stands on the print; when it is lost its children are deactivated. A picture with too few
// features is refused when the component is enabled (one log line) and is never tracked.
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/tracking/target_matcher.h"
#include "engine/ui/ui_event.h"

namespace vexa {

class Transform;

enum class TargetStatus { NotRegistered, Lost, Tracked };

class ImageTargetBehaviour : public Component {
public:
    // `width`: the printed picture's width in scene units.
    ImageTargetBehaviour(std::string targetName = {}, TexturePtr picture = nullptr, float width = 0.1f);

    const std::string& targetName() const { return targetName_; }
    const TexturePtr& picture() const { return picture_; }
    float width() const { return width_; }
    // Takes effect at the next enable.
    void SetTarget(std::string targetName, TexturePtr picture, float width);

    TargetStatus status() const { return status_; }
    bool isTracked() const { return status_ == TargetStatus::Tracked; }
    // The last pose seen, in the AR camera's axes.
    const TargetPose& pose() const { return pose_; }

    Event<ImageTargetBehaviour&> onTargetFound;
    Event<ImageTargetBehaviour&> onTargetLost;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class ImageTrackingSystem;
    // ImageTrackingSystem: the sighting of this target in the newest tracked picture.
    void Apply(const TargetSighting& sighting, const Transform* viewpoint);
    void SetChildrenActive(bool active);
    std::string RegisteredName() const;

    std::string targetName_;
    TexturePtr picture_;
    float width_;
    TargetStatus status_ = TargetStatus::NotRegistered;
    TargetPose pose_;
    std::string registeredAs_;
};

}  // namespace vexa
