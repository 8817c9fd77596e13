#pragma once
// A brush stroke on one canvas: each new point is joined to the last by stamps spaced a fraction of
// the brush radius apart, so a fast finger leaves a line instead of dots. Stamps are laid along the
// straight line in uv. Between world points (hits) whose uv lie farther apart than
// kMaxJoinedUvDistance the world segment is halved, each half finding its own uv on the mesh, until the
// pieces are short in uv; a piece that stays long though tiny in the world crosses a uv seam and is
// left unjoined there.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/paint/brush.h"
#include "engine/physics3d/raycast_hit.h"

namespace vexa {

class PaintCanvas;

class PaintStroke {
public:
    static constexpr float kDefaultSpacing = 0.25f;  // of the brush radius
    static constexpr float kMaxJoinedUvDistance = 0.25f;
    static constexpr int kMaxSplits = 8;
    // A single join never lays more stamps than this (the spacing widens instead).
    static constexpr int kMaxStampsPerJoin = 4096;

    PaintStroke(PaintCanvas& canvas, Brush brush, float spacing = kDefaultSpacing);
    // The finger positions a painter fills in between two frames' points on screen, at most
    // `minDistance` apart, ends excluded; none when the jump is longer than `maxDistance` (a new touch,
    // not a stroke) or needs no filling.
    static std::vector<Vec2> ScreenFillIn(Vec2 from, Vec2 to, float minDistance, float maxDistance);

    Brush& brush() { return brush_; }
    float spacing() const { return spacing_; }
    // Paints (or erases, as the brush says) at the point and fills in from the last one. False when
    // nothing was painted (a hit on another object, the canvas gone, the same point as the last).
    bool AddHit(const RaycastHit& hit);
    bool AddWorldPoint(Vec3 worldPoint);
    // Joined straight in uv, however far.
    bool AddUV(Vec2 uv);
    // The next point starts a new line.
    void Break() { hasLast_ = lastHasWorld_ = false; }
    bool drawing() const { return hasLast_; }
    int stampCount() const { return stamps_; }

    // The stamp centres after `from` up to and including `to`, at most `step` apart (evenly spread).
    static std::vector<Vec2> FillIn(Vec2 from, Vec2 to, float step);

private:
    float step() const { return spacing_ * brush_.clampedScale(); }
    bool AddSurfacePoint(Vec3 world, Vec2 uv);
    void JoinWorld(PaintCanvas& canvas, Vec3 wa, Vec2 ua, Vec3 wb, Vec2 ub, int depth, std::vector<Vec2>& out) const;
    bool Stamp(const std::vector<Vec2>& points);

    Ref<PaintCanvas> canvas_;
    Brush brush_;
    float spacing_;
    Vec2 last_{0, 0};
    Vec3 lastWorld_{0, 0, 0};
    bool hasLast_ = false;
    bool lastHasWorld_ = false;
    int stamps_ = 0;
};

}  // namespace vexa
