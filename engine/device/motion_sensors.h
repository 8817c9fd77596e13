#pragma once
// The platform's gyroscope and accelerometer through SDL's sensor API, where the machine has them
// (most desktops do not). The gyroscope's rate is integrated into an attitude.
#include <SDL.h>

#include "engine/math/math.h"

namespace vexa {

class Input;

class MotionSensors {
public:
    MotionSensors() = default;
    ~MotionSensors();
    MotionSensors(const MotionSensors&) = delete;
    MotionSensors& operator=(const MotionSensors&) = delete;

    // Opens the first gyroscope and accelerometer found; logs what it found.
    void Open();
    bool hasGyroscope() const { return gyro_ != nullptr; }
    bool hasAccelerometer() const { return accel_ != nullptr; }
    // Reads both: the gyroscope's rate goes into `attitude()` and the input's rotation rate, the
    // accelerometer (in g) into the input's acceleration.
    void Poll(Input& input, float dt);
    Quat attitude() const { return attitude_; }

    // Turns `attitude` by a rate in the device's own axes (radians per second) held for `dt`.
    static Quat Integrate(Quat attitude, Vec3 rate, float dt);

private:
    SDL_Sensor* gyro_ = nullptr;
    SDL_Sensor* accel_ = nullptr;
    bool subsystem_ = false;
    Quat attitude_ = QuatIdentity();
};

}  // namespace vexa
