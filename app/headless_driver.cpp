/*
 * Reads script lines, looks up each line's first word in a table of member functions and runs it
 * against the host. Commands check their arguments, feed input to the engine and then run frames,
 * since headless time moves only when a frame runs. Anything wrong is thrown as a Failure, which
 * unwinds to Run; there it is reported with its line number and ends the script. Fingers and keys
 * stay as they were left from one command to the next.
 */
#include "app/headless_driver.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/monkey.h"
#include "app/scene_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace pombo {

using vexa::Vec2;

int HeadlessDriver::Run(std::istream& in, bool announce) {
    std::string text;
    int lineNumber = 0;
    int commands = 0;
    // The quit test comes before the read, so an app that has quit does not leave the driver
    // blocked on standard input.
    while (!host_.engine().quitRequested() && std::getline(in, text)) {
        ++lineNumber;
        try {
            auto line = ParseScriptLine(text, lineNumber);
            // A line that parses to nothing still counts towards the line number in errors, but
            // not towards the "done" number.
            if (!line) continue;
            Execute(*line);
            ++commands;
            if (announce) out_ << "done " << commands << std::endl;
            // This is where quit takes effect, after it has been announced like other commands.
            // std::endl above flushes, so a program feeding commands through a pipe sees the
            // answer before it sends more.
            if (line->words[0] == "quit") break;
        } catch (const std::exception& e) {
            err_ << "script line " << lineNumber << ": " << e.what() << std::endl;
            return 2;
        }
    }
    return 0;
}

// Accepts a word only if it is a finite number from end to end. "12px" stops after two of its four
// characters, so it is refused.
double HeadlessDriver::TakeNumber(const ScriptLine& line, size_t index, const char* what) {
    if (index >= line.words.size()) throw Failure(std::string("missing ") + what);
    const std::string& w = line.words[index];
    try {
        size_t used = 0;
        double v = std::stod(w, &used);
        // The empty Failure is a jump to the catch below, which also takes stod's own exceptions
        // and gives them all one message.
        if (used != w.size() || !std::isfinite(v)) throw Failure("");
        return v;
    } catch (...) {
        throw Failure(std::string("'") + w + "' is not a number (" + what + ")");
    }
}

namespace {
// Tells a coordinate from an object name. "100" and "1e3" are consumed whole and count as numbers,
// while "2ndButton" stops after the 2 and is a name.
bool IsNumber(const std::string& w) {
    if (w.empty()) return false;
    char* end = nullptr;
    std::strtod(w.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

// Moves index past what it used, two words for coordinates or one for a name. The caller can go on
// with the next argument and, at the end, use index as the expected word count.
Vec2 HeadlessDriver::TakePoint(const ScriptLine& line, size_t& index) {
    if (index >= line.words.size()) throw Failure("missing point (X Y or an object name)");
    if (IsNumber(line.words[index])) {
        double x = TakeNumber(line, index, "x");
        double y = TakeNumber(line, index + 1, "y");
        index += 2;
        // Scripts measure y from the top and the engine from the bottom: on a screen 1920 high, a
        // script y of 100 becomes 1820.
        return Vec2(static_cast<float>(x), static_cast<float>(vexa::Screen::height() - y));
    }
    const std::string& name = line.words[index++];
    vexa::GameObject* go = vexa::GameObject::Find(name);
    if (!go) throw Failure("no active object named '" + name + "'");
    auto center = vexa::Screen::CenterOf(*go);
    if (!center) throw Failure("'" + name + "' has no place on screen");
    return *center;
}

// count includes the command word itself, hence the subtraction in the message.
void HeadlessDriver::ExpectWords(const ScriptLine& line, size_t count) {
    if (line.words.size() != count)
        throw Failure("'" + line.words[0] + "' takes " + std::to_string(count - 1) + " argument(s), got " +
                      std::to_string(line.words.size() - 1));
}

void HeadlessDriver::Frames(int count) {
    for (int i = 0; i < count && !host_.engine().quitRequested(); ++i) host_.Frame();
}

// Rounds to the nearest frame: at 1/60 s a frame, 0.5 s is 30 frames, and 0.008 s is none.
void HeadlessDriver::Seconds(double seconds) {
    Frames(std::max(0, static_cast<int>(std::lround(seconds / host_.frameDt()))));
}

// Runs at least one frame before asking whether the work is done. The limit is measured on the
// real clock, because the manual one advances by frames and says nothing about how long loading
// really takes. A quit ends the wait without a failure.
void HeadlessDriver::RunUntil(const std::function<bool()>& done, const char* what) {
    auto start = std::chrono::steady_clock::now();
    do {
        host_.Frame();
        if (host_.engine().quitRequested()) return;
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spent > kSettleLimitSeconds)
            throw Failure(std::string(what) + " gave up after " + std::to_string(static_cast<int>(kSettleLimitSeconds)) +
                          " s: still pending");
    } while (!done());
}

// Places two fingers opposite each other around c, each half the spread away, and moves distance
// and angle together in straight steps. The first pose and the lift get frames of their own: one
// second at 1/60 s a frame is 60 moves and 62 frames.
void HeadlessDriver::Gesture(Vec2 c, float fromHalf, float toHalf, float fromDeg, float toDeg, double seconds) {
    auto& input = host_.engine().input();
    auto finger = [&](float half, float deg, float sign) {
        float r = deg * vexa::kDeg2Rad;
        return c + sign * half * Vec2(std::cos(r), std::sin(r));
    };
    input.FeedTouchDown(0, finger(fromHalf, fromDeg, 1));
    input.FeedTouchDown(1, finger(fromHalf, fromDeg, -1));
    host_.Frame();
    // At least one step, so that a duration of zero still reaches the end pose before the fingers
    // lift.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / host_.frameDt())));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float half = fromHalf + (toHalf - fromHalf) * t;
        float deg = fromDeg + (toDeg - fromDeg) * t;
        input.FeedTouchMove(0, finger(half, deg, 1));
        input.FeedTouchMove(1, finger(half, deg, -1));
        host_.Frame();
    }
    input.FeedTouchUp(0);
    input.FeedTouchUp(1);
    host_.Frame();
}

// One row per script command: its word and what runs it.
const HeadlessDriver::CommandTable& HeadlessDriver::Commands() {
    // Built once, on the first call. The keys are views of string literals, which outlive the
    // table; a key made from a temporary string would dangle.
    static const CommandTable table = {
        {"wait", &HeadlessDriver::Wait},
        {"frames", &HeadlessDriver::FrameCount},
        {"settle", &HeadlessDriver::Settle},
        {"load", &HeadlessDriver::Load},
        {"tap", &HeadlessDriver::Tap},
        {"press", &HeadlessDriver::Press},
        {"move", &HeadlessDriver::Move},
        {"release", &HeadlessDriver::Release},
        {"drag", &HeadlessDriver::Drag},
        {"pinch", &HeadlessDriver::Pinch},
        {"twist", &HeadlessDriver::Twist},
        {"key", &HeadlessDriver::KeyPress},
        {"accel", &HeadlessDriver::Accel},
        {"gyro", &HeadlessDriver::Gyro},
        {"type", &HeadlessDriver::Type},
        {"screenshot", &HeadlessDriver::Screenshot},
        {"dump", &HeadlessDriver::Dump},
        {"settings", &HeadlessDriver::Settings},
        {"monkey", &HeadlessDriver::RunMonkey},
        {"quit", &HeadlessDriver::Quit},
    };
    return table;
}

// Needs a line with at least one word.
void HeadlessDriver::Execute(const ScriptLine& line) {
    const std::string& cmd = line.words[0];
    auto found = Commands().find(cmd);
    if (found == Commands().end()) throw Failure("unknown command '" + cmd + "'");
    (this->*found->second)(line);
}

void HeadlessDriver::Wait(const ScriptLine& line) {
    ExpectWords(line, 2);
    double s = TakeNumber(line, 1, "seconds");
    // Seconds would turn a negative time into no frames at all, so the mistake is reported here
    // instead.
    if (s < 0) throw Failure("seconds must not be negative");
    Seconds(s);
}

void HeadlessDriver::FrameCount(const ScriptLine& line) {
    ExpectWords(line, 2);
    double n = TakeNumber(line, 1, "frame count");
    if (n < 0 || n != std::floor(n)) throw Failure("frame count must be a whole number");
    Frames(static_cast<int>(n));
}

void HeadlessDriver::Settle(const ScriptLine& line) {
    ExpectWords(line, 1);
    vexa::Engine& engine = host_.engine();
    RunUntil([&] { return !engine.busy(); }, "settle");
}

void HeadlessDriver::Load(const ScriptLine& line) {
    ExpectWords(line, 2);
    auto op = host_.engine().LoadSceneAsync(line.words[1], vexa::LoadSceneMode::Single);
    // Checked before waiting, so a wrong scene name is reported at once without running a frame.
    if (op->failed()) throw Failure("no scene '" + line.words[1] + "'");
    RunUntil([&] { return op->isDone(); }, "load");
}

void HeadlessDriver::Tap(const ScriptLine& line) {
    size_t i = 1;
    Vec2 p = TakePoint(line, i);
    // The point takes one or two words, so the count is known only now: i is 3 after "tap 100 200"
    // and 2 after a name. Checking before the touch means a bad line leaves no finger down.
    ExpectWords(line, i);
    input().FeedTouchDown(0, p);
    // The frame between down and up lets the app see the finger down before it lifts.
    host_.Frame();
    input().FeedTouchUp(0);
    host_.Frame();
}

void HeadlessDriver::Press(const ScriptLine& line) {
    size_t i = 1;
    Vec2 p = TakePoint(line, i);
    ExpectWords(line, i);
    // Finger 0 stays down after this command, for later move and release lines to use.
    input().FeedTouchDown(0, p);
    host_.Frame();
}

void HeadlessDriver::Move(const ScriptLine& line) {
    size_t i = 1;
    Vec2 p = TakePoint(line, i);
    ExpectWords(line, i);
    input().FeedTouchMove(0, p);
    host_.Frame();
}

void HeadlessDriver::Release(const ScriptLine& line) {
    ExpectWords(line, 1);
    input().FeedTouchUp(0);
    host_.Frame();
}

void HeadlessDriver::Drag(const ScriptLine& line) {
    size_t i = 1;
    Vec2 from = TakePoint(line, i);
    // Both ends are fixed before the first frame, so a named target that moves during the drag is
    // not followed.
    Vec2 to = TakePoint(line, i);
    double seconds = TakeNumber(line, i++, "seconds");
    ExpectWords(line, i);
    input().FeedTouchDown(0, from);
    host_.Frame();
    int steps = std::max(1, static_cast<int>(std::lround(seconds / host_.frameDt())));
    for (int s = 1; s <= steps; ++s) {
        input().FeedTouchMove(0, from + (to - from) * (static_cast<float>(s) / steps));
        host_.Frame();
    }
    input().FeedTouchUp(0);
    host_.Frame();
}

// pinch POINT SCALE SECONDS: two fingers 200 px apart move to 200*SCALE
void HeadlessDriver::Pinch(const ScriptLine& line) {
    size_t i = 1;
    Vec2 c = TakePoint(line, i);
    double scale = TakeNumber(line, i++, "scale");
    double seconds = TakeNumber(line, i++, "seconds");
    ExpectWords(line, i);
    // A scale of 0 would bring both fingers together at the centre, and a negative one would make
    // them swap sides.
    if (scale <= 0) throw Failure("scale must be positive");
    // Gesture takes half the spread: 100 is 200 px between the fingers, and a scale of 1.5 ends at
    // 150, or 300 px.
    Gesture(c, 100.f, static_cast<float>(100.0 * scale), 0.f, 0.f, seconds);
}

// twist POINT DEGREES SECONDS
void HeadlessDriver::Twist(const ScriptLine& line) {
    size_t i = 1;
    Vec2 c = TakePoint(line, i);
    double degrees = TakeNumber(line, i++, "degrees");
    double seconds = TakeNumber(line, i++, "seconds");
    ExpectWords(line, i);
    // The spread stays fixed and only the angle changes. With y pointing up, positive degrees turn
    // anticlockwise.
    Gesture(c, 100.f, 100.f, 0.f, static_cast<float>(degrees), seconds);
}

void HeadlessDriver::KeyPress(const ScriptLine& line) {
    ExpectWords(line, 3);
    const std::string& dir = line.words[1];
    if (dir != "down" && dir != "up") throw Failure("key takes 'down' or 'up', got '" + dir + "'");
    vexa::Key k = vexa::KeyFromName(line.words[2]);
    if (k == vexa::Key::None) throw Failure("unknown key '" + line.words[2] + "'");
    // Down and up are separate commands, so a key can be held while others run.
    input().FeedKey(k, dir == "down");
    host_.Frame();
}

void HeadlessDriver::Accel(const ScriptLine& line) {
    ExpectWords(line, 4);
    input().SetAcceleration(vexa::Vec3(TakeNumber(line, 1, "x"), TakeNumber(line, 2, "y"), TakeNumber(line, 3, "z")));
    host_.Frame();
}

void HeadlessDriver::Gyro(const ScriptLine& line) {
    ExpectWords(line, 5);
    // The script gives x y z w, but the constructor takes w first, so the fourth argument is read
    // first.
    vexa::Quat q(static_cast<float>(TakeNumber(line, 4, "w")), static_cast<float>(TakeNumber(line, 1, "x")),
                 static_cast<float>(TakeNumber(line, 2, "y")), static_cast<float>(TakeNumber(line, 3, "z")));
    // A quaternion of length zero describes no rotation and cannot be normalised.
    if (glm::length(q) < 1e-6f) throw Failure("gyro attitude must not be zero");
    input().gyro().FeedAttitude(q);
    host_.Frame();
}

void HeadlessDriver::Type(const ScriptLine& line) {
    if (line.words.size() < 2) throw Failure("'type' takes the text to type");
    std::string text = line.words[1];
    for (size_t i = 2; i < line.words.size(); ++i) text += " " + line.words[i];
    input().AppendText(text);
    host_.Frame();
}

void HeadlessDriver::Screenshot(const ScriptLine& line) {
    ExpectWords(line, 2);
    // Calling an empty std::function would throw with a message that says nothing about
    // screenshots.
    if (!screenshot_) throw Failure("screenshots need the renderer, which is not installed");
    std::string error;
    if (!screenshot_(line.words[1], &error)) throw Failure("screenshot: " + error);
}

void HeadlessDriver::Dump(const ScriptLine& line) {
    ExpectWords(line, 2);
    std::string error;
    if (!WriteJsonFile(line.words[1], DumpScenes(), &error)) throw Failure(error);
}

void HeadlessDriver::Settings(const ScriptLine& line) {
    ExpectWords(line, 2);
    std::string error;
    if (!WriteJsonFile(line.words[1], DumpSettings(), &error)) throw Failure(error);
}

// monkey N SEED: N random actions on what is on screen, the same ones for the same seed.
void HeadlessDriver::RunMonkey(const ScriptLine& line) {
    ExpectWords(line, 3);
    double n = TakeNumber(line, 1, "action count");
    double seed = TakeNumber(line, 2, "seed");
    if (n < 0 || n != std::floor(n) || seed < 0 || seed != std::floor(seed)) throw Failure("monkey takes two whole numbers");
    // The tally is printed before Run announces the command as done.
    out_ << Monkey::Describe(Monkey(host_, static_cast<uint64_t>(seed)).Run(static_cast<int>(n))) << std::endl;
}

// Only checks the line; Run sees the word and leaves its loop.
void HeadlessDriver::Quit(const ScriptLine& line) { ExpectWords(line, 1); }

}  // namespace pombo
