#include "engine/fx/vibration_feedback_system.h"

#include "engine/core/game_object.h"
#include "engine/fx/camera_shaker.h"
#include "engine/render/camera.h"

namespace vexa {

VibrationFeedbackSystem& VibrationFeedbackSystem::Install(Engine& engine) {
    if (VibrationFeedbackSystem* existing = engine.FindService<VibrationFeedbackSystem>()) return *existing;
    VibrationFeedbackSystem& system = engine.SetService(std::make_unique<VibrationFeedbackSystem>());
    engine.AddSystem(&system);
    return system;
}

void VibrationFeedbackSystem::OnAfterUpdate() {
    // Polled every frame so that vibrations from before a camera appeared are not shown late.
    if (!vibration_.Poll() || !VibrationFeedback::Shows()) return;
    Camera* camera = Camera::main();
    if (!camera || camera->GetComponent<CameraShaker>()) return;
    camera->gameObject().AddComponent<CameraShaker>().ShowVibration();
}

}  // namespace vexa
