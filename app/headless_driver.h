#pragma once
// Runs the app with no window from a script of commands (see `pombo --help` and docs/architecture.md).
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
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
    void Execute(const ScriptLine& line);
    vexa::Vec2 TakePoint(const ScriptLine& line, size_t& index);  // bottom-left origin
    double TakeNumber(const ScriptLine& line, size_t index, const char* what);
    void ExpectWords(const ScriptLine& line, size_t count);
    void Frames(int count);
    void Seconds(double seconds);
    void RunUntil(const std::function<bool()>& done, const char* what);
    void Gesture(vexa::Vec2 center, float fromHalf, float toHalf, float fromDeg, float toDeg, double seconds);

    AppHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    ScreenshotWriter screenshot_;
};

}  // namespace pombo
