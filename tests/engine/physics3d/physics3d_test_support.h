#pragma once
// A scene for the 3D physics tests and small builders of collider objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/sphere_collider.h"
#include "engine/render/primitives.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {

class Physics3DTest : public EngineTest {
public:
    void SetUp() override { engine().CreateEmptyScene("Physics3D"); }

    static GameObject& At(const std::string& name, Vec3 position) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        return go;
    }
    static GameObject& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.f)) {
        GameObject& go = At(name, position);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
    static GameObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f) {
        GameObject& go = At(name, position);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        return go;
    }
    // A primitive with its mesh as a mesh collider.
    static GameObject& MeshObject(PrimitiveType type, const std::string& name, Vec3 position) {
        GameObject& go = CreatePrimitive(type, name);
        go.transform().SetPosition(position);
        go.AddComponent<MeshCollider>();
        return go;
    }
    // A ray from far in front (-z) straight at a point of the z = `z` plane.
    static Ray Forward(float x, float y, float fromZ = -10.f) { return Ray(Vec3(x, y, fromZ), Vec3s::forward); }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace vexa::testing
