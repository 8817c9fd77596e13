#pragma once
// An engine stepped at an exact 0.02 s a frame, and a component that records the operations an
// animator's events call on its object.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace vexa::testing {

class AnimTest : public EngineTest {
public:
    static constexpr double kDt = 0.02;

    void SetUp() override { engine().CreateEmptyScene("Test"); }
    void Frames(int n) { Step(n, kDt); }
    // Frames until `seconds` of play have passed.
    void PlayFor(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
};

// Records "name" or "name(arg)" for every bound operation called on its object.
class MessageLog : public Component {
public:
    std::vector<std::string> calls;

    // `then` runs after the call is recorded (a handler that destroys, hides or redirects).
    MessageLog& Listen(const std::string& name, std::function<void()> then = {}) {
        BindMessage(name, [this, name, then](const MessageArg& arg) {
            calls.push_back(name + Describe(arg));
            if (then) then();
        });
        return *this;
    }

    static std::string Describe(const MessageArg& arg) {
        if (const int* i = std::get_if<int>(&arg)) return "(" + std::to_string(*i) + ")";
        if (const float* f = std::get_if<float>(&arg)) return "(" + std::to_string(*f) + ")";
        if (const std::string* s = std::get_if<std::string>(&arg)) return "(" + *s + ")";
        return "";
    }
};

}  // namespace vexa::testing
