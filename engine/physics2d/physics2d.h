#pragma once
// The 2D physics of the running engine (Box2D underneath). Every fixed step it takes in what code moved
// (transforms of bodies and static colliders, changed shapes, materials and layers), steps the world,
// writes the bodies' new places back to their transforms and then delivers the contact calls gathered
// during the step. Queries see the transforms as they are when asked.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/contact_dispatcher2d.h"
#include "engine/physics2d/contact_tracker2d.h"
#include "engine/physics2d/rigidbody2d.h"

class b2Body;
class b2Shape;
class b2World;

namespace vexa {

class KinematicTriggerOverlaps;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // of the distance asked for
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public FrameSystem {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kLayerCount = 32;
    // Rays asked to go "forever" stop here.
    static constexpr float kMaxRayDistance = 1.0e5f;

    // Creates the system as an engine service and puts it in the frame; a second call returns the first.
    static Physics2D& Install(Engine& engine);
    // The running engine's system, or null.
    static Physics2D* Find();

    explicit Physics2D(Engine& engine);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    // Rays starting inside a collider hit it at their origin.
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void SetQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // ---- queries: several answers come topmost first (lowest z), then in creation order ----
    Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers);
    // The nearest hit along the direction (need not be unit length) within distance.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         int layerMask = kAllLayers);
    // Every collider the ray crosses, nearest first (one hit each).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                         int layerMask = kAllLayers);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const { return contacts_.IsTouching(a, b); }

    // One physics step by hand (the frame calls it every fixed step).
    void Simulate(float dt);
    // Takes in transforms, shapes and materials changed by code without stepping.
    void SyncTransforms();
    void OnFixedStep(float dt) override { Simulate(dt); }

    int bodyCount() const;
    int shapeCount() const;
    size_t contactPairCount() const { return contacts_.pairCount(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct WorldCallbacks;

    // ---- component hooks ----
    void AddBody(Rigidbody2D& body);
    // `deliver`: hand the contacts this ends to the listeners now (not from destructors).
    void RemoveBody(Rigidbody2D& body, bool deliver);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool deliver);
    // Runs after code ended contacts outside the step, while both sides still exist.
    void DeliverEndedContacts();
    void ApplyMass(Rigidbody2D& body);
    void OnSimulatedChanged(Rigidbody2D& body);
    void WakeNeighbours(b2Body& body);

    // ---- the step ----
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    Rigidbody2D* FindAttachedBody(const Collider2D& collider) const;
    bool ChainChanged(Collider2D& collider) const;
    Placement2D PlacementOf(const Collider2D& collider) const;
    void AttachTo(Collider2D& collider, Rigidbody2D* body);
    void DestroyShapes(Collider2D& collider);
    void DestroyOwnBody(Collider2D& collider);
    void BuildShapes(Collider2D& collider, const Placement2D& placement);
    void ApplySurface(Collider2D& collider);
    void PrepareMoves(float dt);
    void FinishMoves();
    void WriteBack(Rigidbody2D& body);

    // ---- queries ----
    bool PassesQuery(const Collider2D& collider, int layerMask) const;
    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int layerMask);
    std::vector<Collider2D*> CollidersContaining(Vec2 point, int layerMask);
    bool LayersCollide(int layerA, int layerB) const;
    static int LayerOf(const Collider2D& collider) { return collider.binding_.layer; }
    static void SortTopmostFirst(std::vector<Collider2D*>& colliders);

    Engine& engine_;
    std::unique_ptr<WorldCallbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<KinematicTriggerOverlaps> kinematicTriggers_;
    ContactTracker contacts_;
    ContactDispatcher dispatcher_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::array<uint32_t, kLayerCount> layerCollisions_;
    uint64_t attachEpoch_ = 1;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = true;
    bool queriesStartInColliders_ = true;
    bool simulating_ = false;
};

}  // namespace vexa
