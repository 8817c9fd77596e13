#pragma once
// Runs the app with no window from a script of commands (see `pombo --help` and docs/architecture.md).
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/app_host.h"
#include "app/script_parser.h"
#include "engine/math/math.h"

namespace pombo {

class HeadlessDriver {
public:
    HeadlessDriver(AppHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {}

    // Runs the commands as they arrive; `announce` writes "done N" after command N. Returns the exit
    // status: 0 when the script ran through (or the app quit itself), 2 at the first bad line.
    int Run(std::istream& in, bool announce);

    // Writes the current frame as PNG; installed by the renderer.
    using ScreenshotWriter = std::function<bool(const std::string& path, std::string* error)>;
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }

    // Bounds on how long one command may run the app (real seconds).
    static constexpr double kSettleLimitSeconds = 30.0;

private:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A command: the line's first word picks it from the table.
    using Command = void (HeadlessDriver::*)(const ScriptLine& line);
    using CommandTable = std::unordered_map<std::string_view, Command>;
    static const CommandTable& Commands();
    void Execute(const ScriptLine& line);

    void Wait(const ScriptLine& line);
    void FrameCount(const ScriptLine& line);
    void Settle(const ScriptLine& line);
    void Load(const ScriptLine& line);
    void Tap(const ScriptLine& line);
    void Press(const ScriptLine& line);
    void Move(const ScriptLine& line);
    void Release(const ScriptLine& line);
    void Drag(const ScriptLine& line);
    void Pinch(const ScriptLine& line);
    void Twist(const ScriptLine& line);
    void KeyPress(const ScriptLine& line);
    void Accel(const ScriptLine& line);
    void Gyro(const ScriptLine& line);
    void Type(const ScriptLine& line);
    void Screenshot(const ScriptLine& line);
    void Dump(const ScriptLine& line);
    void Settings(const ScriptLine& line);
    void RunMonkey(const ScriptLine& line);
    void Quit(const ScriptLine& line);

    vexa::Vec2 TakePoint(const ScriptLine& line, size_t& index);  // bottom-left origin
    double TakeNumber(const ScriptLine& line, size_t index, const char* what);
    void ExpectWords(const ScriptLine& line, size_t count);
    void Frames(int count);
    void Seconds(double seconds);
    void RunUntil(const std::function<bool()>& done, const char* what);
    void Gesture(vexa::Vec2 center, float fromHalf, float toHalf, float fromDeg, float toDeg, double seconds);
    vexa::Input& input() { return host_.engine().input(); }

    AppHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    ScreenshotWriter screenshot_;
};

}  // namespace pombo
