/*
 * Cuts an outline into convex index loops and turns them back into points. SplitIntoConvex first
 * tidies the outline into counter-clockwise order, which the later turn tests rely on. A convex
 * outline is kept whole or cut into fans; any other is triangulated by ear clipping and the
 * triangles are then merged where the result stays convex. ConvexHull works apart from this path,
 * on loose points in any order.
 */
#include "engine/physics2d/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace vexa {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, zero on a line. For (0, 0), (1, 0), (0, 1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Tolerance for "collinear" that follows the outline's size.
float AreaEpsilon(const std::vector<Vec2>& pts) {
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec2 span = hi - lo;
    // Cross products grow with the square of the lengths, so the tolerance does too: an outline 3
    // by 4 has a squared diagonal of 25 and gets 2.5e-6. The inner floor keeps it above zero for
    // tiny outlines.
    return 1e-7f * std::max(1e-6f, span.x * span.x + span.y * span.y);
}

// Returns a counter-clockwise outline without non-finite, repeated or collinear points, or an
// empty one when fewer than three corners remain.
std::vector<Vec2> Clean(const std::vector<Vec2>& outline) {
    std::vector<Vec2> pts;
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || glm::length(p - pts.back()) > 1e-6f) pts.push_back(p);
    }
    while (pts.size() > 1 && glm::length(pts.front() - pts.back()) <= 1e-6f) pts.pop_back();
    if (pts.size() < 3) return {};
    const float eps = AreaEpsilon(pts);
    // Drop collinear corners until none is left (removing one can make its neighbour collinear).
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
            Vec2 next = pts[(i + 1) % pts.size()];
            if (std::fabs(Cross(prev, pts[i], next)) <= eps) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // The next corner has moved into this slot and must be tested too. At index 0 the
                // unsigned value wraps round, and the loop's increment brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) return {};
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

bool IsConvexLoop(const std::vector<Vec2>& pts, const std::vector<int>& loop, float eps) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[loop[(i + n - 1) % n]], b = pts[loop[i]], c = pts[loop[(i + 1) % n]];
        if (Cross(a, b, c) < -eps) return false;
    }
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // On an edge counts as inside: such a vertex would make the ear cut the outline.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping over a counter-clockwise outline: triangles as index triples.
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& pts, float eps, bool& crossed) {
    std::vector<std::vector<int>> tris;
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        const size_t n = ring.size();
        int ear = -1;
        for (size_t i = 0; i < n && ear < 0; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            // A corner that turns right or runs straight can't be an ear, because its triangle
            // would lie outside the outline or have no area.
            if (Cross(a, b, c) <= eps) continue;
            bool blocked = false;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                // A vertex at the same place as one of the ear's corners doesn't block it;
                // otherwise an outline that touches itself at a point could be left without ears.
                if (pts[j] == a || pts[j] == b || pts[j] == c) continue;
                if (InTriangle(pts[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked) ear = static_cast<int>(i);
        }
        if (ear < 0) {
            // A crossing outline has no clean ear: cut the sharpest convex corner anyway.
            crossed = true;
            float best = eps;
            for (size_t i = 0; i < n; ++i) {
                float turn = Cross(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]);
                if (turn > best) {
                    best = turn;
                    ear = static_cast<int>(i);
                }
            }
            // No corner turns left by more than the tolerance, so the triangles cut so far are all
            // there is.
            if (ear < 0) return tris;
        }
        const size_t e = static_cast<size_t>(ear);
        // Taking out the middle corner makes its two neighbours adjacent, and the new edge between
        // them is shared with a later triangle, which lets MergePieces join the two.
        tris.push_back({ring[(e + n - 1) % n], ring[e], ring[(e + 1) % n]});
        ring.erase(ring.begin() + ear);
    }
    if (Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > eps) tris.push_back(ring);
    return tris;
}

// Joins the two loops along their shared edge (a->b in `first`, b->a in `second`), or returns empty.
std::vector<int> JoinAlongSharedEdge(const std::vector<int>& first, const std::vector<int>& second) {
    const size_t n = first.size(), m = second.size();
    for (size_t i = 0; i < n; ++i) {
        int a = first[i], b = first[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            if (second[j] != b || second[(j + 1) % m] != a) continue;
            std::vector<int> joined;
            for (size_t k = 0; k < n; ++k) joined.push_back(first[(i + 1 + k) % n]);  // b ... a
            for (size_t k = 2; k < m; ++k) joined.push_back(second[(j + k) % m]);     // after a, before b
            return joined;
        }
    }
    return {};
}

// Merges neighbouring pieces while the union stays convex and small enough (Hertel-Mehlhorn).
void MergePieces(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& pieces, int maxVertices, float eps) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two ends of the shared edge are in both loops, so two triangles make 3 + 3 -
                // 2 = 4 corners.
                if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxVertices) continue;
                std::vector<int> joined = JoinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvexLoop(pts, joined, eps)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                // Erasing shifts the later indices, so both loops end here and the search starts
                // again.
                merged = true;
            }
    }
}

}  // namespace

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones, and 0 for an
// empty list.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Monotone chain: points are sorted by x, then y; one pass builds the lower side from left to
// right and a second the upper side back again. Corners that don't turn left are popped on the
// way.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float weld) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> unique;
    for (Vec2 p : points) {
        // The first point of a cluster in sorted order stands for it. Fewer than three points left
        // after this means no hull.
        bool near = false;
        for (Vec2 q : unique)
            if (glm::length(p - q) < weld) {
                near = true;
                break;
            }
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    std::vector<Vec2> hull(unique.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The limit k + 1 keeps the upper pass from popping points of the finished lower side.
    for (size_t i = unique.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0) --k;
        hull[k++] = unique[i - 1];
    }
    // The upper pass ends on the starting point, so the last entry repeats the first and is
    // dropped.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull.size() >= 3 ? hull : std::vector<Vec2>{};
}

ConvexSplit SplitIntoConvex(const std::vector<Vec2>& outline, int maxVertices) {
    ConvexSplit split;
    maxVertices = std::max(3, maxVertices);
    std::vector<Vec2> pts = Clean(outline);
    if (pts.empty()) return split;
    const float eps = AreaEpsilon(pts);

    std::vector<std::vector<int>> pieces;
    std::vector<int> whole(pts.size());
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<int>(i);
    if (IsConvexLoop(pts, whole, eps)) {
        if (static_cast<int>(whole.size()) <= maxVertices) {
            pieces.push_back(whole);
        } else {
            // A big convex outline: fans from the first corner, each piece sharing an edge with the next.
            for (size_t start = 1; start + 1 < whole.size(); start += static_cast<size_t>(maxVertices - 2)) {
                // Ten corners with a limit of 8 give 0 to 7, then 0, 7, 8, 9: the start moves on
                // by 6, from 1 to 7, so both pieces hold the edge between 0 and 7.
                std::vector<int> fan{whole[0]};
                for (size_t k = start; k < whole.size() && fan.size() < static_cast<size_t>(maxVertices); ++k) fan.push_back(whole[k]);
                pieces.push_back(std::move(fan));
            }
        }
    } else {
        pieces = Triangulate(pts, eps, split.crossed);
        MergePieces(pts, pieces, maxVertices, eps);
    }
    for (const auto& loop : pieces) {
        std::vector<Vec2> piece;
        for (int i : loop) piece.push_back(pts[static_cast<size_t>(i)]);
        split.pieces.push_back(std::move(piece));
    }
    return split;
}

}  // namespace vexa
