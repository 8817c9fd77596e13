/*
 * Plays at random on whatever is on screen, to exercise the app without a script. Run draws a kind
 * of action, Aim picks where it starts, and the gesture methods feed the touches and run frames
 * between them. The random numbers come from one counter-like state, so the order of the draws is
 * part of what a seed means. A tally records what was done and in which scene.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cmath>

#include "app/app_host.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/selectable.h"

namespace pombo {

using vexa::Vec2;

namespace {
// An active control is what a child reaches for most; a collider is often a toy to drag.
constexpr int kControlWeight = 6;
// Weights are per object, so one control is picked twice as often as one collider.
constexpr int kColliderWeight = 3;
// Out of 100: how often an action is aimed at a target rather than anywhere.
constexpr int kAimedShare = 80;
const vexa::Key kKeys[] = {vexa::Key::Escape, vexa::Key::Space, vexa::Key::Return, vexa::Key::Left,
                           vexa::Key::Right,  vexa::Key::Up,    vexa::Key::Down,   vexa::Key::Backspace};
}  // namespace

// This is the SplitMix64 generator: the state moves by a fixed step, wrapping at 64 bits, and the
// shifts and multiplications scramble a copy of it. Changing a constant changes what every seed
// plays.
uint64_t Monkey::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Collected afresh for each aimed action, because the previous one may have moved, hidden or
// unloaded things.
std::vector<Monkey::Target> Monkey::Targets() const {
    std::vector<Target> out;
    const float w = static_cast<float>(vexa::Screen::width());
    const float h = static_cast<float>(vexa::Screen::height());
    for (vexa::Scene* scene : host_.engine().loadedScenes()) {
        for (vexa::GameObject* root : scene->GetRootGameObjects()) {
            root->VisitTree([&](const vexa::GameObject& g) {
                if (!g.activeInHierarchy()) return true;
                int weight = 0;
                // An object counts once, as a control if it can be used. A control that is
                // switched off still counts as a collider if it has one.
                if (auto* s = g.GetComponent<vexa::Selectable>(); s && s->IsInteractable()) weight = kControlWeight;
                else if (g.GetComponent<vexa::Collider2D>() || g.GetComponent<vexa::Collider>()) weight = kColliderWeight;
                if (weight == 0) return true;
                // Objects whose centre lies off screen are left out, since a finger could not
                // reach them.
                if (auto p = vexa::Screen::CenterOf(g); p && p->x >= 0 && p->y >= 0 && p->x < w && p->y < h)
                    out.push_back({*p, weight});
                return true;
            });
        }
    }
    return out;
}

Vec2 Monkey::AnyPoint() {
    return Vec2(Between(0, static_cast<float>(vexa::Screen::width() - 1)), Between(0, static_cast<float>(vexa::Screen::height() - 1)));
}

// Sets aimed only when a target was really picked; falling back to a random point leaves it false.
Vec2 Monkey::Aim(bool& aimed) {
    aimed = false;
    if (Below(100) >= kAimedShare) return AnyPoint();
    std::vector<Target> targets = Targets();
    int total = 0;
    for (const auto& t : targets) total += t.weight;
    if (total == 0) return AnyPoint();
    // The pick walks along the weights laid end to end. With 6, 3 and 6, a pick of 7 passes the
    // first, leaving 1, and 1 is below 3, so the second is taken.
    int pick = Below(total);
    for (const auto& t : targets) {
        if (pick < t.weight) {
            aimed = true;
            return t.point;
        }
        pick -= t.weight;
    }
    return AnyPoint();
}

void Monkey::Frames(int n) {
    for (int i = 0; i < n && !host_.engine().quitRequested(); ++i) host_.Frame();
}

void Monkey::Tap(Vec2 p) {
    auto& input = host_.engine().input();
    input.FeedTouchDown(0, p);
    // The added 1 guarantees a frame with the finger down.
    Frames(1 + Below(3));
    input.FeedTouchUp(0);
    Frames(1);
}

void Monkey::Drag(Vec2 from, Vec2 to, int steps) {
    auto& input = host_.engine().input();
    input.FeedTouchDown(0, from);
    Frames(1);
    for (int s = 1; s <= steps; ++s) {
        // The last step has a factor of exactly 1, so the drag reaches its end before the finger
        // lifts.
        input.FeedTouchMove(0, from + (to - from) * (static_cast<float>(s) / steps));
        Frames(1);
    }
    input.FeedTouchUp(0);
    Frames(1);
}

void Monkey::Pinch(Vec2 c, float fromHalf, float toHalf, int steps) {
    auto& input = host_.engine().input();
    // The value is in radians once multiplied. Half a turn covers every direction, since the
    // fingers are opposite and the other half would only swap them.
    const float deg = Between(0, 180) * vexa::kDeg2Rad;
    const Vec2 dir(std::cos(deg), std::sin(deg));
    input.FeedTouchDown(0, c + fromHalf * dir);
    input.FeedTouchDown(1, c - fromHalf * dir);
    Frames(1);
    for (int s = 1; s <= steps; ++s) {
        const float half = fromHalf + (toHalf - fromHalf) * (static_cast<float>(s) / steps);
        input.FeedTouchMove(0, c + half * dir);
        input.FeedTouchMove(1, c - half * dir);
        Frames(1);
    }
    input.FeedTouchUp(0);
    input.FeedTouchUp(1);
    Frames(1);
}

void Monkey::Key() {
    auto& input = host_.engine().input();
    const vexa::Key k = kKeys[Below(static_cast<int>(std::size(kKeys)))];
    input.FeedKey(k, true);
    Frames(1 + Below(2));
    input.FeedKey(k, false);
    Frames(1);
}

Monkey::Tally Monkey::Run(int actions) {
    Tally tally;
    for (int i = 0; i < actions && !host_.engine().quitRequested(); ++i) {
        vexa::Scene* scene = host_.engine().activeScene();
        // Counted before acting, so an action that changes the scene belongs to the one it began
        // in.
        tally.perScene[scene ? scene->name() : std::string("(none)")]++;
        bool aimed = false;
        const int kind = Below(100);
        // The limits are cumulative: 55 in 100 are taps, 25 drags, 12 pinches and the remaining 8
        // keys.
        if (kind < 55) {
            Tap(Aim(aimed));
            tally.taps++;
        } else if (kind < 80) {
            Vec2 from = Aim(aimed);
            Drag(from, AnyPoint(), 2 + Below(20));
            tally.drags++;
        } else if (kind < 92) {
            Vec2 c = Aim(aimed);
            Pinch(c, Between(40, 250), Between(40, 250), 2 + Below(15));
            tally.pinches++;
        } else {
            Key();
            tally.keys++;
        }
        // A drag counts as aimed by its start alone, and a key press never does.
        tally.aimed += aimed ? 1 : 0;
        Frames(Below(6));  // a child does not wait for the screen to settle
    }
    return tally;
}

std::string Monkey::Describe(const Tally& t) {
    std::string out = "monkey: " + std::to_string(t.total()) + " actions (" + std::to_string(t.taps) + " taps, " +
                      std::to_string(t.drags) + " drags, " + std::to_string(t.pinches) + " pinches, " + std::to_string(t.keys) +
                      " keys, " + std::to_string(t.aimed) + " aimed)";
    // The first scene follows a semicolon and later ones a comma, as in "; Menu 30, Paint 20".
    const char* sep = "; ";
    for (const auto& [scene, n] : t.perScene) {
        out += sep + scene + " " + std::to_string(n);
        sep = ", ";
    }
    return out;
}

}  // namespace pombo
