/*
 * Each frame applies the tracker's finished result to the registered targets first, then submits
 * the camera picture if its version is new and the tracker is idle. Targets enter and leave the
 * list through Register and Unregister, which keep the tracker's own targets in step.
 */
#include "engine/tracking/image_tracking_system.h"

#include <algorithm>

#include "engine/tracking/image_target_behaviour.h"

namespace vexa {

ImageTrackingSystem& ImageTrackingSystem::Install(Engine& engine) {
    if (ImageTrackingSystem* existing = engine.FindService<ImageTrackingSystem>()) return *existing;
    ImageTrackingSystem& system = engine.SetService(std::make_unique<ImageTrackingSystem>());
    engine.AddSystem(&system);
    return system;
}

ImageTrackingSystem* ImageTrackingSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->FindService<ImageTrackingSystem>() : nullptr;
}

void ImageTrackingSystem::SetCameraPicture(TexturePtr picture, float verticalFov) {
    picture_ = std::move(picture);
    fov_ = verticalFov;
    // Forgets the last submitted version, as the new picture's version number could equal the old
    // one's.
    submittedVersion_ = 0;
}

void ImageTrackingSystem::SetTrackingEnabled(bool on) {
    enabled_ = on;
    submittedVersion_ = 0;  // when back on, the picture on show is tracked again
    if (!on) LoseAll();
}

bool ImageTrackingSystem::Register(ImageTargetBehaviour& target, const std::string& name) {
    // The tracker is asked first, so a target it refuses does not enter the list.
    if (!target.picture_ || !tracker_.AddTarget(name, *target.picture_, target.width_)) return false;
    targets_.emplace_back(target);
    return true;
}

void ImageTrackingSystem::Unregister(ImageTargetBehaviour& target, const std::string& name) {
    tracker_.RemoveTarget(name);
    // References whose target is gone are swept out in the same pass.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Ref<ImageTargetBehaviour>& r) { return !r || r.get() == &target; }),
                   targets_.end());
}

void ImageTrackingSystem::LoseAll() {
    // Apply raises events whose handlers may enable or disable targets and so change targets_; the
    // copy keeps the loop valid. A sighting with just a name counts as not found.
    for (auto& ref : std::vector<Ref<ImageTargetBehaviour>>(targets_))
        if (ImageTargetBehaviour* t = ref.get()) t->Apply(TargetSighting{t->RegisteredName()}, viewpoint_.get());
}

void ImageTrackingSystem::OnFrameStart() {
    // The result is taken even while tracking is off: it is then discarded, and busy() does not
    // stay true because of it.
    if (std::optional<TrackingResult> result = tracker_.TakeResult(); result && enabled_) {
        for (auto& ref : std::vector<Ref<ImageTargetBehaviour>>(targets_)) {
            ImageTargetBehaviour* t = ref.get();
            if (!t) continue;
            const std::string name = t->RegisteredName();
            auto it = std::find_if(result->sightings.begin(), result->sightings.end(),
                                   [&](const TargetSighting& s) { return s.name == name; });
            // A target registered after the picture was matched has no sighting in the result, so
            // it is treated as not found until a later one.
            t->Apply(it != result->sightings.end() ? *it : TargetSighting{name}, viewpoint_.get());
        }
    }
    if (!enabled_ || !picture_ || picture_->empty() || targets_.empty()) return;
    // Only the newest picture, and only when the tracker is free: the frame never waits for it.
    if (picture_->version() == submittedVersion_ || tracker_.working()) return;
    submittedVersion_ = picture_->version();
    tracker_.SubmitFrame(*picture_, CameraIntrinsics::FromFieldOfView(picture_->width(), picture_->height(), fov_));
}

}  // namespace vexa
