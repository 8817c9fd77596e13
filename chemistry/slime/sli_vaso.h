#pragma once
// The glass that slides to and fro under the bottles, turning at the ends of its track and at random
// moments, at a random speed; once told to stop it glides back to the centre within a second.
#include "engine/core/component.h"

namespace pombo {

class Sli_Vaso : public vexa::Component {
public:
    float leftValue = -1.f;
    float rightValue = 1.f;
    float speed = 0.f;
    float minSpeed = 1.f;
    float maxSpeed = 3.f;
    float actualTime = 0.f;
    float changeTime = 0.f;  // 0: the very first frame already turns the glass
    float minChangeTime = 0.3f;
    float maxChangeTime = 2.f;
    float direction = 1.f;
    bool endMovement = false;

    void Start() override;
    void Update() override;

private:
    void Turn();
    void DrawNewValues();
};

}  // namespace pombo
