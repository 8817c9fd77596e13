/*
 * Sends messages by name to an object with two listeners and checks the return value, the warning
 * and who heard it. The cases cross a bound and an unbound message with both receiver options.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

class Listener : public Component {
public:
    int heard = 0;
    std::string lastArg;
    void Awake() override {
        // Bound in Awake, which runs as the component is added, so the message can be sent without
        // stepping a frame. An argument of another type still counts as heard but leaves lastArg
        // alone.
        BindMessage("Ring", [this](const MessageArg& arg) {
            ++heard;
            if (auto* text = std::get_if<std::string>(&arg)) lastArg = *text;
        });
    }
};

// handled is the expected return value of SendMessage, warned whether the log must hold the
// missing-receiver warning.
struct MessageCase {
    const char* name;
    const char* message;
    SendMessageOptions options;
    bool handled;
    bool warned;
};

const MessageCase kMessageCases[] = {
    {"TakenWhenRequired", "Ring", SendMessageOptions::RequireReceiver, true, false},
    {"TakenWhenQuiet", "Ring", SendMessageOptions::DontRequireReceiver, true, false},
    {"MissingWarnsWhenRequired", "Knock", SendMessageOptions::RequireReceiver, false, true},
    {"MissingIsSilentWhenQuiet", "Knock", SendMessageOptions::DontRequireReceiver, false, false},
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class SendMessageTest : public testing::EngineTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SendMessageTest, WarnsOfAMissingReceiverOnlyWhenOneIsRequired) {
    const MessageCase& c = GetParam();
    engine().CreateEmptyScene("Messages");
    GameObject& door = GameObject::Create("Door");
    // Two components of one type, so that delivery stopping at the first would show in
    // second.heard.
    Listener& first = door.AddComponent<Listener>();
    Listener& second = door.AddComponent<Listener>();

    EXPECT_EQ(door.SendMessage(c.message, std::string("bell"), c.options), c.handled);
    // The text names Knock, so in the Ring cases it must be absent.
    EXPECT_EQ(Log::Contains("'Door' has no operation Knock", LogLevel::Warning), c.warned);
    // Every component that has the operation hears it, whichever form was used.
    const int expected = c.handled ? 1 : 0;
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);
    if (c.handled) EXPECT_EQ(first.lastArg, "bell");
}

INSTANTIATE_TEST_SUITE_P(Forms, SendMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa
