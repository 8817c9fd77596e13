/*
 * Maps unwrapped play positions to sample times, events and exit moments. CollectEvents and
 * ExitCrossing share Window, so both treat the edges of a step alike, while PastExit looks at a
 * single position instead of a step.
 */
#include "engine/anim/clip_timeline.h"

#include <algorithm>
#include <cmath>

namespace vexa::clip_timeline {

namespace {

// The step's window on the play line: (from, to], or [from, to] on the first step of a play.
struct Window {
    double from, to;
    bool includeFrom;
    bool Contains(double t) const {
        // Both edges shift by the same tolerance, so adjoining steps never share a moment: 1.00005
        // falls in the step from 0 to 1, and the step from 1 to 2 then leaves it out.
        const bool afterStart = includeFrom ? t >= from - kTolerance : t > from + kTolerance;
        return afterStart && t <= to + kTolerance;
    }
};

bool UsesPasses(const AnimationClip& clip, float exitTime) { return clip.isLooping() && exitTime < 1.f; }

}  // namespace

float SampleTime(const AnimationClip& clip, double position) {
    const double length = clip.length();
    if (position <= 0 || length <= 0) return 0.f;
    if (!clip.isLooping()) return static_cast<float>(std::min(position, length));
    // For a clip of length 2, position 5 wraps to 1.
    double wrapped = std::fmod(position, length);
    // Within the tolerance of a pass's end, show the end rather than the next pass's start.
    if (length - wrapped <= kTolerance) wrapped = length;
    else if (wrapped <= kTolerance && position > kTolerance) wrapped = 0;
    return static_cast<float>(wrapped);
}

double NormalizedTime(const AnimationClip& clip, double position) {
    const double length = clip.length();
    // An empty clip counts as finished as soon as time has passed, which also avoids dividing by
    // zero.
    if (length <= 0) return position > 0 ? 1.0 : 0.0;
    return position / length;
}

bool CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom, std::vector<DueEvent>& out) {
    const auto& events = clip.events();
    if (events.empty() || to < from) return true;
    const Window window{from, to, includeFrom};
    const double length = clip.length();
    size_t added = 0;
    auto collectPass = [&](double passStart) {
        for (const AnimationEvent& e : events) {
            const double position = passStart + e.time;
            if (!window.Contains(position)) continue;
            // Tested before adding, so exactly kMaxEventsPerStep events still count as complete;
            // one more makes the result false.
            if (added == kMaxEventsPerStep) return false;
            out.push_back({e, position});
            ++added;
        }
        return true;
    };
    if (!clip.isLooping()) return collectPass(0);
    // Backing up by the tolerance keeps in the pass that ends at from: with length 2 and from 2,
    // pass 0 is searched too, so an event at its very end can be found.
    const double firstPass = std::max(0.0, std::floor((from - kTolerance) / length));
    const double lastPass = std::floor((to + kTolerance) / length);
    for (double pass = firstPass; pass <= lastPass; pass += 1)
        if (!collectPass(pass * length)) return false;
    return true;
}

std::optional<double> ExitCrossing(const AnimationClip& clip, float exitTime, double from, double to, bool includeFrom) {
    const Window window{from, to, includeFrom};
    const double length = clip.length();
    double at = static_cast<double>(exitTime) * length;
    if (UsesPasses(clip, exitTime)) {
        // The first pass whose exit moment is not before the window.
        const double earliest = includeFrom ? from - kTolerance : from + kTolerance;
        // With length 2, exit time 0.5 and a step from 3.5, the exit moment 1 needs ceil(2.5001 /
        // 2) = 2 more passes, giving 5.
        const double pass = std::max(0.0, std::ceil((earliest - at) / length));
        at += pass * length;
    }
    if (!window.Contains(at)) return std::nullopt;
    // The tolerance can accept a moment just before the step, so the result is held to from.
    return std::max(at, from);
}

bool PastExit(const AnimationClip& clip, float exitTime, double position) {
    const double length = clip.length();
    const double at = static_cast<double>(exitTime) * length;
    if (!UsesPasses(clip, exitTime)) return position + kTolerance >= at;
    // Each pass starts afresh: with length 2 and exit time 0.5, position 4.5 is 0.5 into its pass
    // and not past the exit, while 5.5 is.
    double intoPass = std::fmod(std::max(position, 0.0), length);
    if (length - intoPass <= kTolerance) intoPass = 0;  // at a pass boundary: the next pass begins
    return intoPass + kTolerance >= at;
}

}  // namespace vexa::clip_timeline
