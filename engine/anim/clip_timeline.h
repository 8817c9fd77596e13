#pragma once
// Where a play position lands in a clip. Play positions are "unwrapped" seconds since the clip started
// (a looping clip's third pass is between 2 and 3 lengths), so every event time and exit time has one
// exact place on that line. A small tolerance absorbs the drift of adding float frame times: a moment
// counts as reached when playback is within kTolerance of it, and each moment is reached exactly once.
#include <optional>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace vexa::clip_timeline {

constexpr double kTolerance = 1e-4;
// A frame that passes more events than this (a tiny looping clip, a huge step) fires only these.
constexpr size_t kMaxEventsPerStep = 256;

// The clip time to sample for a play position: wrapped when looping, else held at the end.
float SampleTime(const AnimationClip& clip, double position);
// Play position in lengths (1.5 = half way through the second pass; past 1 for a held clip).
double NormalizedTime(const AnimationClip& clip, double position);

struct DueEvent {
    AnimationEvent event;  // a copy: handlers may change the clip
    double position;       // the play position the event belongs to
};
// Appends, in order, the events due while playback moves from `from` to `to` (`from` itself only when
// includeFrom: the first step of a play). Returns false when kMaxEventsPerStep cut the list.
bool CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom, std::vector<DueEvent>& out);

// The first play position in the step at which the normalised time `exitTime` is reached. Below 1 on a
// looping clip it is reached once per pass.
std::optional<double> ExitCrossing(const AnimationClip& clip, float exitTime, double from, double to, bool includeFrom);
// The position is at or past `exitTime` (within the current pass for a looping clip and exitTime < 1).
bool PastExit(const AnimationClip& clip, float exitTime, double position);

}  // namespace vexa::clip_timeline
