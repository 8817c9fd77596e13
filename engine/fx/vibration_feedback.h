#pragma once
// Turns device vibrations into something visible: on a desktop window nothing buzzes, so the camera
// shakes a little instead. Watches Device::vibrationCount() for new vibrations.
namespace vexa {

class VibrationFeedback {
public:
    // The small shake a vibration shows.
    static constexpr float kMagnitude = 1.5f;
    static constexpr float kRoughness = 12.f;
    static constexpr float kFadeIn = 0.02f;
    static constexpr float kFadeOut = 0.25f;

    // Starts counting from the vibrations so far.
    void Reset();
    // True once for each frame in which the count grew since the last call.
    bool Poll();
    // Whether a vibration is shown here (a window, not a headless run).
    static bool Shows();

private:
    int seen_ = -1;
};

}  // namespace vexa
