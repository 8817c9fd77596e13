/*
 * Reads the motion sensors through SDL and passes their values to the engine's input. Open has to
 * succeed before Poll does anything; each Poll then refreshes the sensors once and adds the turn
 * since the last call to the stored attitude.
 */
#include "engine/device/motion_sensors.h"

#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace vexa {

MotionSensors::~MotionSensors() {
    if (gyro_) SDL_SensorClose(gyro_);
    if (accel_) SDL_SensorClose(accel_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void MotionSensors::Open() {
    // SDL counts each start of the subsystem, and the destructor gives back only one.
    if (subsystem_) return;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Log::Message(std::string("motion sensors: none (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        SDL_SensorType type = SDL_SensorGetDeviceType(i);
        if (type == SDL_SENSOR_GYRO && !gyro_) gyro_ = SDL_SensorOpen(i);
        if (type == SDL_SENSOR_ACCEL && !accel_) accel_ = SDL_SensorOpen(i);
    }
    Log::Message(std::string("motion sensors: gyroscope ") + (gyro_ ? "found" : "none") + ", accelerometer " +
                 (accel_ ? "found" : "none"));
}

void MotionSensors::Poll(Input& input, float dt) {
    if (!subsystem_) return;
    SDL_SensorUpdate();
    float v[3] = {0, 0, 0};
    if (gyro_ && SDL_SensorGetData(gyro_, v, 3) == 0) {
        const Vec3 rate(v[0], v[1], v[2]);
        attitude_ = Integrate(attitude_, rate, dt);
        input.gyro().FeedRotationRate(rate);
    }
    if (accel_ && SDL_SensorGetData(accel_, v, 3) == 0)
        input.SetAcceleration(Vec3(v[0], v[1], v[2]) / SDL_STANDARD_GRAVITY);
}

Quat MotionSensors::Integrate(Quat attitude, Vec3 rate, float dt) {
    const float speed = glm::length(rate);
    // Without a turn there is no axis, and rate / speed would divide by zero.
    if (speed * dt < 1e-7f) return attitude;
    const Quat step = glm::angleAxis(speed * dt, rate / speed);
    // The step goes on the right because the rate is in the device's own axes; normalizing stops
    // rounding errors from building up over many frames.
    return glm::normalize(attitude * step);
}

}  // namespace vexa
