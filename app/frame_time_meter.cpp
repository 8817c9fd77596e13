#include "app/frame_time_meter.h"

#include <algorithm>
#include <cstdio>

namespace pombo {

std::optional<std::string> FrameTimeMeter::Add(double seconds) {
    seconds = std::max(0.0, seconds);
    // About a third of a second of memory, so the overlay is readable yet follows a change.
    recent_ = anyFrame_ ? recent_ * 0.95 + seconds * 0.05 : seconds;
    anyFrame_ = true;
    elapsed_ += seconds;
    slowest_ = std::max(slowest_, seconds);
    ++frames_;
    if (elapsed_ < period_) return std::nullopt;
    std::string summary = Summary(frames_, elapsed_, slowest_);
    elapsed_ = 0;
    slowest_ = 0;
    frames_ = 0;
    return summary;
}

std::string FrameTimeMeter::Summary(int frames, double seconds, double slowest) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f fps, slowest frame %.1f ms over %.1f s", seconds > 0 ? frames / seconds : 0.0,
                  slowest * 1000.0, seconds);
    return text;
}

}  // namespace pombo
