/*
 * Carries one image target through its three states: OnEnable registers it with the tracking
 * system, Apply turns sightings into a world pose and active children, and OnDisable takes it out
 * again. The events are raised when status_ changes, not on each sighting.
 */
#include "engine/tracking/image_target_behaviour.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tracking/image_tracking_system.h"

namespace vexa {

ImageTargetBehaviour::ImageTargetBehaviour(std::string targetName, TexturePtr picture, float width)
    : targetName_(std::move(targetName)), picture_(std::move(picture)), width_(width) {}

void ImageTargetBehaviour::SetTarget(std::string targetName, TexturePtr picture, float width) {
    targetName_ = std::move(targetName);
    picture_ = std::move(picture);
    width_ = width;
}

std::string ImageTargetBehaviour::RegisteredName() const { return registeredAs_; }

void ImageTargetBehaviour::OnEnable() {
    SetChildrenActive(false);
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    const std::string name = targetName_.empty() ? gameObject().name() : targetName_;
    if (!picture_) {
        Log::Error("Image target " + name + " refused: it has no picture");
        return;
    }
    if (ImageTrackingSystem::Install(*engine).Register(*this, name)) {
        // Kept apart from targetName_, which SetTarget may change while the target is enabled;
        // OnDisable must remove the name that was really registered.
        registeredAs_ = name;
        status_ = TargetStatus::Lost;
    }
}

void ImageTargetBehaviour::Start() {
    if (!isTracked()) SetChildrenActive(false);
}

void ImageTargetBehaviour::OnDisable() {
    if (status_ == TargetStatus::NotRegistered) return;
    if (ImageTrackingSystem* system = ImageTrackingSystem::Find()) system->Unregister(*this, registeredAs_);
    // Read before the status is reset. The event goes out last, so its handlers already see an
    // unregistered target.
    bool wasTracked = isTracked();
    status_ = TargetStatus::NotRegistered;
    registeredAs_.clear();
    if (wasTracked) onTargetLost.Invoke(*this);
}

void ImageTargetBehaviour::Apply(const TargetSighting& sighting, const Transform* viewpoint) {
    // The system walks a copy of its list, so a handler of another target may have disabled this
    // one earlier in the same pass.
    if (status_ == TargetStatus::NotRegistered) return;
    if (!sighting.found) {
        SetChildrenActive(false);  // children added since are hidden too
        if (!isTracked()) return;
        status_ = TargetStatus::Lost;
        SetChildrenActive(false);
        onTargetLost.Invoke(*this);
        return;
    }
    pose_ = sighting.pose;
    const Vec3 from = viewpoint ? viewpoint->position() : Vec3(0.f);
    const Quat turn = viewpoint ? viewpoint->rotation() : QuatIdentity();
    // The viewpoint's rotation is applied before its position is added: an unturned camera at (0,
    // 1, 0) and a pose at (0, 0, 2) put the object at (0, 1, 2).
    transform().SetPosition(from + turn * pose_.position);
    transform().SetRotation(turn * pose_.rotation);
    if (isTracked()) return;
    status_ = TargetStatus::Tracked;
    SetChildrenActive(true);
    onTargetFound.Invoke(*this);
}

void ImageTargetBehaviour::SetChildrenActive(bool active) {
    // Looping over a copy keeps the iteration valid if activating a child changes the list of
    // children.
    for (Transform* child : std::vector<Transform*>(transform().children())) child->gameObject().SetActive(active);
}

void ImageTargetBehaviour::DumpState(nlohmann::json& out) const {
    static const char* kStatus[] = {"not registered", "lost", "tracked"};
    out["target"] = targetName_;
    out["status"] = kStatus[static_cast<int>(status_)];
}

}  // namespace vexa
