#pragma once
// The device's orientation sensor as games read it: the attitude (a quaternion from the device's
// frame to the reference frame, identity when it lies flat, screen up), its rotation rate and the
// gravity it implies. A game switches it on; while it is off, or on a device without one, it reads
// as resting. Fed by the window (a real sensor, or keys and mouse) and the headless driver.
#include "engine/math/math.h"

namespace vexa {

class Gyroscope {
public:
    // ---- feeding ----
    void FeedAttitude(Quat attitude);
    void FeedRotationRate(Vec3 radiansPerSecond) { rate_ = radiansPerSecond; }
    void SetAvailable(bool on) { available_ = on; }

    // ---- reading ----
    bool available() const { return available_; }
    // Switching on a device without a sensor does nothing; returns whether it is on.
    bool SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    Quat attitude() const { return live() ? attitude_ : QuatIdentity(); }
    Vec3 rotationRate() const { return live() ? rate_ : Vec3(0, 0, 0); }
    // In the device's frame, in g: (0, 0, -1) lying flat, screen up.
    Vec3 gravity() const;
    // What the accelerometer reads beyond gravity.
    Vec3 UserAcceleration(Vec3 accelerometer) const { return accelerometer - gravity(); }

private:
    bool live() const { return enabled_ && available_; }

    Quat attitude_ = QuatIdentity();
    Vec3 rate_{0, 0, 0};
    bool available_ = true;
    bool enabled_ = false;
};

}  // namespace vexa
