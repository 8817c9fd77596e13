#pragma once
// A scene with screen elements, 2D physics and an orthographic main camera at z = -10 that sees ten
// units from the bottom of the 1080 x 1920 screen to the top (192 pixels a unit, origin in the middle).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "tests/engine/ui/ui_test_support.h"

namespace vexa::testing {

// Counts the named operations its object receives.
class MessageCounter : public Component {
public:
    int fingerDown = 0, drag = 0, up = 0;
    void Awake() override {
        BindMessage("FingerDown", [this] { ++fingerDown; });
        BindMessage("DragTouch", [this] { ++drag; });
        BindMessage("TouchUp", [this] { ++up; });
    }
};

class GestureTest : public UiTest {
public:
    static constexpr float kPixelsPerUnit = 192.f;

    GestureTest() {
        Physics2D::Install(engine());
        GameObject& go = GameObject::Create("Main Camera");
        go.SetTag(Camera::kMainCameraTag);
        go.transform().SetPosition(Vec3(0, 0, -10));
        camera_ = &go.AddComponent<Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 5.f;
    }

    static Vec2 ScreenOf(Vec2 world) { return Vec2(540.f, 960.f) + world * kPixelsPerUnit; }

    // A one-unit box collider at `position`.
    static GameObject& MakeBox(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider2D>().SetSize(size);
        return go;
    }

    Camera& camera() { return *camera_; }

    // Removes everything but the camera (between the cases of a table).
    void ClearAllButCamera() {
        const std::vector<GameObject*> roots = engine().activeScene()->GetRootGameObjects();
        for (GameObject* root : roots)
            if (root != &camera_->gameObject()) DestroyImmediate(root);
    }

private:
    Camera* camera_ = nullptr;
};

}  // namespace vexa::testing
