#pragma once
// A scene with the event system installed and helpers to build screen elements and touch them.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {

class UiTest : public EngineTest {
public:
    UiTest() {
        Screen::SetOrientation(ScreenOrientation::Portrait);
        engine().CreateEmptyScene("Ui");
        StandardSystemsOptions systems = StandardSystemsOptions::None();
        systems.events = true;
        events_ = InstallSystems(systems).events;
    }
    ~UiTest() override { Screen::SetOrientation(ScreenOrientation::Portrait); }

    EventSystem& events() { return *events_; }

    // A screen canvas covering the 1080 x 1920 screen.
    GameObject& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        GameObject& go = GameObject::CreateWith<RectTransform>(std::move(name));
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        go.AddComponent<CanvasScaler>();
        return go;
    }

    // An element with a rectangle centred at `center` (in the parent's anchored space) of `size`.
    static GameObject& MakeRect(const std::string& name, GameObject& parent, Vec2 center, Vec2 size) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent.transform());
        auto& rt = Rt(go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(center);
        return go;
    }
    static Image& MakeImage(const std::string& name, GameObject& parent, Vec2 center, Vec2 size, Color color = Color::White()) {
        GameObject& go = MakeRect(name, parent, center, size);
        Image& img = go.AddComponent<Image>();
        img.color = color;
        return img;
    }
    static RectTransform& Rt(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
    static RectTransform& Rt(Component& c) { return static_cast<RectTransform&>(c.transform()); }

    // A canvas-space point (canvas centre at the origin) as a screen point (bottom-left origin).
    static Vec2 ScreenPoint(Vec2 canvasPoint) { return canvasPoint + Vec2(540.f, 960.f); }
    static Vec2 CenterOf(const GameObject& go) {
        auto c = Screen::CenterOf(go);
        EXPECT_TRUE(c.has_value()) << go.name() << " has no place on screen";
        return c.value_or(Vec2(-1.f));
    }

    // ---- touches ----
    void Press(Vec2 p, int finger = 0) {
        engine().input().FeedTouchDown(finger, p);
        Step();
    }
    void MoveTo(Vec2 p, int finger = 0) {
        engine().input().FeedTouchMove(finger, p);
        Step();
    }
    void Release(int finger = 0) {
        engine().input().FeedTouchUp(finger);
        Step();
    }
    void Tap(Vec2 p, int finger = 0) {
        Press(p, finger);
        Release(finger);
    }
    void Tap(const GameObject& go) { Tap(CenterOf(go)); }
    // Presses at `from`, moves to `to` in `steps` frames, releases.
    void Drag(Vec2 from, Vec2 to, int steps = 10, bool release = true) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        if (release) Release();
    }

    // A texture whose left half is opaque and right half fully transparent.
    static SpritePtr HalfOpaqueSprite(int w = 16, int h = 16) {
        auto tex = Texture::Make(w, h, Rgba8{255, 255, 255, 0}, "half");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) tex->SetPixel(x, y, Rgba8{255, 255, 255, 255});
        return Sprite::FromTexture(tex, "half");
    }

private:
    EventSystem* events_ = nullptr;
};

}  // namespace vexa::testing
