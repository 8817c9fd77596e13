/*
 * Steers one agent of a Detour crowd and keeps its transform in step. SetDestination finds a route
 * and hands its reachable end to the crowd; AfterCrowdStep then copies the crowd's position back,
 * turns the object, brakes and decides when it has arrived. Everything that touches the crowd
 * first checks for a navigation, a crowd and an index of at least 0. Without them the settings and
 * the destination are only stored in the fields.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/navigation.h"

namespace vexa {
namespace {

// Closer than this to the end of its path the agent has arrived.
constexpr float kArriveDistance = 0.1f;
// Slower than this the agent keeps facing where it faced.
constexpr float kTurnSpeed = 0.05f;
// Braking never asks for less than this, so the last stretch is still walked.
constexpr float kMinBrakingSpeed = 0.2f;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

Vec3 At(const float* p) { return Vec3(p[0], p[1], p[2]); }

std::string Text(Vec3 p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buffer;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() { LeaveNavigation(); }

void NavMeshAgent::SetSpeed(float speed) {
    // std::max would let a NaN through, because its comparison is false, so a value that is not
    // finite is refused and the old one stays.
    if (!Finite(speed)) return;
    speed_ = std::max(speed, 0.f);
    PushParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    if (!Finite(acceleration)) return;
    acceleration_ = std::max(acceleration, 0.f);
    PushParameters();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    // Not pushed to the crowd: AfterCrowdStep does the turning itself and reads this field on each
    // step.
    if (Finite(degreesPerSecond)) angularSpeed_ = std::max(degreesPerSecond, 0.f);
}

void NavMeshAgent::SetRadius(float radius) {
    if (!Finite(radius)) return;
    radius_ = std::max(radius, 0.01f);
    PushParameters();
}

void NavMeshAgent::SetHeight(float height) {
    if (!Finite(height)) return;
    height_ = std::max(height, 0.01f);
    PushParameters();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (Finite(distance)) stoppingDistance_ = std::max(distance, 0.f);
}

// Sends the full speed, which also lifts a braking limit until AfterCrowdStep works out a new one.
void NavMeshAgent::PushParameters() { PushParameters(speed_); }

void NavMeshAgent::PushParameters(float maxSpeed) {
    if (!navigation_ || crowdIndex_ < 0 || !navigation_->crowd()) return;
    // Remembered so that AfterCrowdStep can skip the update while the limit has barely changed.
    appliedSpeed_ = maxSpeed;
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = maxSpeed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // units ahead to shorten its path.
    p.collisionQueryRange = radius_ * 12.f;
    p.pathOptimizationRange = radius_ * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    navigation_->crowd()->updateAgentParameters(crowdIndex_, &p);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!Finite(target)) return false;
    // A pending bake first, so the agent stands on the surface it is sent over.
    if (navigation_) navigation_->EnsureBuilt();
    // Recorded before the route is known and kept when Request fails, so hasDestination_ does not
    // mean there is a path; hasPath_ does.
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    return Request();
}

bool NavMeshAgent::Request() {
    // Failure is assumed first, so both early returns leave the agent without a path and with an
    // invalid status.
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    NavMeshData* data = navigation_ ? navigation_->data() : nullptr;
    dtCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (!data || !crowd || crowdIndex_ < 0) return false;
    const dtCrowdAgent* agent = crowd->getAgent(crowdIndex_);
    NavMeshData::Route route;
    // The route starts from the crowd's own polygon and position, not from the transform.
    if (!data->RouteTo(agent->corridor.getFirstPoly(), At(agent->npos), destination_, route)) {
        Log::Warning("navigation: " + gameObject().name() + " finds no way towards " + Text(destination_));
        return false;
    }
    // For a partial route this differs from destination_. Distance, braking and arrival all
    // measure to target_, so the agent can arrive at the nearest reachable point.
    target_ = route.end;
    targetPolygon_ = route.endPolygon;
    hasPath_ = true;
    status_ = route.complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    if (!route.complete)
        Log::Warning("navigation: " + gameObject().name() + " cannot reach " + Text(destination_) + "; it walks to " +
                     Text(target_) + ", the nearest point it can reach");
    // A stopped agent only keeps the target and its polygon; SetIsStopped(false) hands them over
    // later.
    if (!isStopped_) crowd->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(targetPolygon_), &target_.x);
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (isStopped_ == stopped) return;
    isStopped_ = stopped;
    dtCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (!crowd || crowdIndex_ < 0) return;
    // Only the crowd loses its target. hasPath_, target_ and targetPolygon_ stay, so the walk can
    // resume without a new route search.
    if (stopped) crowd->resetMoveTarget(crowdIndex_);
    else if (hasPath_ && !arrived_) crowd->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(targetPolygon_), &target_.x);
}

void NavMeshAgent::ResetPath() {
    // isStopped_ is left as it is, so a stopped agent stays stopped for its next destination.
    hasDestination_ = hasPath_ = arrived_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    dtCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (crowd && crowdIndex_ >= 0) crowd->resetMoveTarget(crowdIndex_);
}

float NavMeshAgent::remainingDistance() const {
    dtCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (!hasPath_ || !crowd || crowdIndex_ < 0) return kUnknownDistance;
    const dtCrowdAgent* agent = crowd->getAgent(crowdIndex_);
    const Vec3 position = At(agent->npos);
    // With no corners to follow, or none that matter any more, the straight line to the target is
    // the answer.
    if (arrived_ || isStopped_ || agent->ncorners == 0) return glm::distance(position, target_);
    // Along the corners the crowd steers by, then straight on from the last one.
    float distance = 0.f;
    Vec3 from = position;
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vec3 corner = At(&agent->cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
    }
    // The crowd looks only a few corners ahead, and the flag tells whether the last one is the end
    // of the path. From (0, 0, 0) over corners (3, 0, 0) and (3, 0, 4) to a target at (3, 0, 10)
    // this gives 3 + 4 + 6 = 13.
    if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) distance += glm::distance(from, target_);
    return distance;
}

Vec3 NavMeshAgent::velocity() const {
    dtCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (!crowd || crowdIndex_ < 0) return Vec3(0.f);
    return At(crowd->getAgent(crowdIndex_)->vel);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!navigation_ || !Finite(position)) return false;
    // The transform moves between the two calls, so Place runs with the new position already set.
    // The result is whether the agent holds a crowd index afterwards.
    navigation_->Unplace(*this);
    transform().SetPosition(position);
    navigation_->Place(*this);
    return isOnNavMesh();
}

void NavMeshAgent::AfterCrowdStep(float dt) {
    dtCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (!crowd || crowdIndex_ < 0) return;
    const dtCrowdAgent* agent = crowd->getAgent(crowdIndex_);
    Transform& t = transform();
    t.SetPosition(At(agent->npos));
    // Read back from the transform rather than copied from the crowd, so any rounding in
    // SetPosition is included.
    syncedPosition_ = t.position();
    const Vec3 v = At(agent->vel);
    // Height is left out of the heading, so the agent stays upright when it walks up or down a
    // slope.
    const Vec3 flat(v.x, 0.f, v.z);
    if (updateRotation_ && glm::length(flat) > kTurnSpeed)
        t.SetRotation(RotateTowards(t.rotation(), LookRotation(glm::normalize(flat)), angularSpeed_ * dt));
    // Until the crowd reports the target as valid its corners may not belong to this path, so
    // neither arrival nor braking is judged.
    if (!hasPath_ || arrived_ || isStopped_ || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // Negative once the agent is inside the stopping distance; the arrival check catches that
    // before the square root below.
    const float toStop = remainingDistance() - stoppingDistance_;
    if (toStop <= kArriveDistance) {
        arrived_ = true;
        crowd->resetMoveTarget(crowdIndex_);
        // Restores the full speed, or the next walk would start under the last braking limit.
        PushParameters();
        return;
    }
    // Brakes so as to come to rest at the stopping distance: v² = 2 a d.
    const float braking = std::clamp(std::sqrt(2.f * acceleration_ * toStop), kMinBrakingSpeed, speed_);
    if (std::fabs(braking - appliedSpeed_) > 1e-3f) PushParameters(braking);
}

void NavMeshAgent::LeaveNavigation() {
    if (navigation_) navigation_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() { Navigation::Install(Engine::current()).AddAgent(*this); }

void NavMeshAgent::OnDisable() { LeaveNavigation(); }

void NavMeshAgent::OnDestroy() { LeaveNavigation(); }

void NavMeshAgent::DumpState(nlohmann::json& out) const {
    out["speed"] = speed_;
    out["stoppingDistance"] = stoppingDistance_;
    out["isStopped"] = isStopped_;
    out["hasPath"] = hasPath_;
    out["onNavMesh"] = isOnNavMesh();
    out["destination"] = {destination_.x, destination_.y, destination_.z};
    const float remaining = remainingDistance();
    // JSON has no infinity, so the entry is left out when there is no path.
    if (std::isfinite(remaining)) out["remainingDistance"] = remaining;
}

}  // namespace vexa
