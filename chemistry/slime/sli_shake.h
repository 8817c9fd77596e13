#pragma once
// The shake stage: 14 shakes of the device (or presses of Space) stir the glass. A reading of at
// least 2.3 g counts once, then readings are ignored for 0.1 s; after a second without a shake a hint
// shows how to shake.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace pombo {

class Sli_UIManager;
class Sli_SoundManager;

class Sli_Shake : public vexa::Component {
public:
    vexa::Ref<Sli_UIManager> uiManager;
    vexa::Ref<Sli_SoundManager> soundManager;
    vexa::Vec3 acceleration{0, 0, 0};  // the last reading, in g
    float minAcelMagnitude = 2.3f;
    int acelerationQuantity = 14;
    int actualQuantity = 0;
    bool checkDelay = true;
    bool checkAccelerometer = false;
    vexa::Ref<vexa::GameObject> shakeHandAnim;
    vexa::Ref<vexa::Transform> pipeta;
    std::vector<vexa::Vec3> pipetaPos;  // per shake: x, y and the z angle in degrees
    float noShakeAlertTime = 1.f;
    // How far the stirring has come: a bar and "N de 14" (both optional).
    vexa::Ref<vexa::Image> progressBar;
    vexa::Ref<vexa::Text> progressText;
    float actualTime = 0.f;

    static constexpr float kDebounceSeconds = 0.1f;
    // The camera's jolt on each counted shake.
    static constexpr float kShakeMagnitude = 2.f;
    static constexpr float kShakeRoughness = 10.f;
    static constexpr float kShakeFadeIn = 0.1f;
    static constexpr float kShakeFadeOut = 0.3f;

    static std::string ProgressText(int done, int total);

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void CountShake();
    void ShowProgress();
    void MovePipette(const vexa::Vec3& entry);
    vexa::Sequence Debounce();
};

}  // namespace pombo
