#pragma once
// An engine stepped by 1/64 s: every progress step of a 0.5 s element is exactly 1/32, so the frame on
// which a run reaches its end is known exactly.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/animation_curve.h"
#include "tests/support/engine_fixture.h"

namespace pombo::testing {

class AnimatedFixture : public vexa::testing::EngineTest {
public:
    static constexpr double kDt = 1.0 / 64.0;

    void SetUp() override { engine().CreateEmptyScene("Test"); }
    void Frames(int n) { Step(n, kDt); }

    // The component's fields are set before it is activated, as a scene builder does.
    template <class T, class TTransform = vexa::Transform>
    T& Make(const std::function<void(T&)>& setup = {}, vexa::Transform* parent = nullptr, std::string name = "element") {
        vexa::Engine::DeferActivation hold;
        vexa::GameObject& object = vexa::GameObject::CreateWith<TTransform>(std::move(name), parent);
        T& component = object.AddComponent<T>();
        if (setup) setup(component);
        return component;
    }

    static vexa::AnimationCurve Linear() { return vexa::AnimationCurve::Linear(0, 0, 1, 1); }
};

}  // namespace pombo::testing
