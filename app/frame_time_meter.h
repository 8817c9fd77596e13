#pragma once
// Frame times of the window: the recent average for the F3 overlay, and every few seconds a summary
// (frames per second and the slowest frame of the period) for --stats.
#include <optional>
#include <string>

namespace pombo {

class FrameTimeMeter {
public:
    explicit FrameTimeMeter(double periodSeconds = 5.0) : period_(periodSeconds) {}

    // One frame took `seconds`; the summary of the period once it is over, else nothing.
    std::optional<std::string> Add(double seconds);
    // The average frame time of the frames added lately, in milliseconds (0 before any).
    double recentMilliseconds() const { return recent_ * 1000.0; }

    // "60.0 fps, slowest frame 18.2 ms over 5.0 s"
    static std::string Summary(int frames, double seconds, double slowest);

private:
    double period_;
    double elapsed_ = 0;
    double slowest_ = 0;
    int frames_ = 0;
    double recent_ = 0;
    bool anyFrame_ = false;
};

}  // namespace pombo
