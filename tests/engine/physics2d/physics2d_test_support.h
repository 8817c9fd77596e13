/*
 * Builds balls and static boxes in an empty scene and turns the calls a contact listener gets into
 * plain values a test can compare. The recorder copies name, tag, velocity, contact points and
 * whether there is a body while the call runs, so its log stays readable after the other object is
 * destroyed. It then passes the stored event to an optional hook, through which a test can act
 * inside the callback.
 */
#pragma once
// A scene with the 2D physics installed, stepped one fixed step per frame, and a contact recorder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/contact_listener2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {

// Counts the physics steps that really ran.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Record fills this by position, so the order of the fields has to match its braces. Trigger calls
// carry no Collision2D and leave relativeVelocity at zero and contacts empty.
struct ContactEvent {
    std::string kind;       // "TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter", "CollisionExit"
    std::string otherName;
    std::string otherTag;
    Vec2 relativeVelocity{0, 0};
    std::vector<ContactPoint2D> contacts;
    bool otherHasBody = false;
};

// Records every contact call of its object; `react` runs after recording (to destroy things, say).
class ContactRecorder : public Component, public ContactListener2D {
public:
    std::vector<ContactEvent> events;
    // The event lives in events, and a call made from within the hook can add another and move it;
    // read what is needed before changing the scene.
    std::function<void(ContactRecorder&, const ContactEvent&, Collider2D& other)> react;
    // Stays can come step after step, so they are off unless asked for; Kinds() can then be
    // compared with an exact list.
    bool recordStays = false;

    void OnTriggerEnter2D(Collider2D& other) override { Record("TriggerEnter", other, nullptr); }
    void OnTriggerStay2D(Collider2D& other) override {
        if (recordStays) Record("TriggerStay", other, nullptr);
    }
    void OnTriggerExit2D(Collider2D& other) override { Record("TriggerExit", other, nullptr); }
    void OnCollisionEnter2D(Collision2D& c) override { Record("CollisionEnter", c.collider(), &c); }
    void OnCollisionExit2D(Collision2D& c) override { Record("CollisionExit", c.collider(), &c); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.kind);
        return out;
    }
    // The pointer holds until the next event is recorded; null means no such event.
    const ContactEvent* First(const std::string& kind) const {
        for (const auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }

private:
    void Record(const char* kind, Collider2D& other, Collision2D* collision) {
        ContactEvent e{kind, other.gameObject().name(), other.gameObject().tag(), {}, {}, other.attachedRigidbody() != nullptr};
        if (collision) {
            e.relativeVelocity = collision->relativeVelocity();
            e.contacts = collision->contacts();
            EXPECT_EQ(&collision->gameObject(), &other.gameObject());
            EXPECT_EQ(collision->rigidbody(), other.attachedRigidbody());
        }
        // Stored before the hook runs, so events caused by the hook follow the one that caused
        // them.
        events.push_back(e);
        if (react) react(*this, events.back(), other);
    }
};

class Physics2DTest : public EngineTest {
public:
    // Has to equal the engine's fixed step for one frame to run one step.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        engine().CreateEmptyScene("Physics");
        physics = &Physics2D::Install(engine());
    }
    // One frame as long as the fixed step, so each frame runs exactly one physics step.
    void FixedSteps(int n) { Step(n, kStep); }

    GameObject& Ball(const std::string& name, Vec2 at, float radius = 0.5f) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(Vec3(at, 0));
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>().SetRadius(radius);
        return go;
    }
    // Static because it has no Rigidbody2D; a test that adds one gets a box that can move.
    GameObject& StaticBox(const std::string& name, Vec2 at, Vec2 size) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(Vec3(at, 0));
        go.AddComponent<BoxCollider2D>().SetSize(size);
        return go;
    }
    // A floor whose top is at y = 0.
    GameObject& Floor() { return StaticBox("Floor", Vec2(0, -0.5f), Vec2(40, 1)); }

    static Vec2 Pos(const GameObject& go) {
        Vec3 p = go.transform().position();
        return Vec2(p.x, p.y);
    }

    Physics2D* physics = nullptr;
};

}  // namespace vexa::testing
