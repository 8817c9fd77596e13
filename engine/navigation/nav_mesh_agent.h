#pragma once
// An object that walks the navigation surface towards a destination, kept apart from other agents.
// While enabled on an active object it stands on the surface (its transform follows it; moving the
// transform by code warps it). A destination it cannot reach sends it to the nearest reachable point
// with one warning; without a surface it reports no path.
#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace vexa {

class Navigation;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    // Degrees per second the agent turns to face where it walks (with updateRotation).
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // The agent stops this close to its destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    // False when there is no surface, the agent is not on it, or nothing near the point can be reached.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    bool isStopped() const { return isStopped_; }
    // A stopped agent keeps its destination and goes on when let go.
    void SetIsStopped(bool stopped);
    void ResetPath();
    // Along the path to the destination (or the reachable point); infinite without a path.
    float remainingDistance() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Moves the agent to the surface point nearest `position` at once.
    bool Warp(Vec3 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

private:
    friend class Navigation;
    void PushParameters();
    void PushParameters(float maxSpeed);
    // Hands the current destination to the crowd; false when no route exists.
    bool Request();
    // After the crowd moved: the transform follows, the turn, the stop at the destination.
    void AfterCrowdStep(float dt);
    void LeaveNavigation();

    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float angularSpeed_ = 120.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    float stoppingDistance_ = 0.f;
    bool updateRotation_ = true;
    bool isStopped_ = false;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vec3 destination_{0, 0, 0};
    Vec3 target_{0, 0, 0};  // the reachable end of the path
    uint64_t targetPolygon_ = 0;

    // ---- the crowd's side, managed by Navigation ----
    Navigation* navigation_ = nullptr;
    int crowdIndex_ = -1;
    Vec3 syncedPosition_{0, 0, 0};
    float appliedSpeed_ = 0;  // the crowd's speed limit now (lower while braking)
};

}  // namespace vexa
