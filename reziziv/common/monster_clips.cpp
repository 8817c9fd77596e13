/*
 * Builds the monsters' animation clips in code from a few hand-set keys per part. Each pose
 * function fills a ClipBuilder with turns, offsets and scales relative to the rest pose, and
 * Finish samples them over the clip's length, adds the motion of the carrying part and writes the
 * tracks. BuildMonsterClip picks the pose function by name. Keys may be given for a part that a
 * monster lacks, since Finish writes tracks only for parts found in its table.
 */
#include "reziziv/common/monster_clips.h"

#include <map>
#include <set>

#include "reziziv/common/toy_monster_parts.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

// Only these parts get tracks. A part of the table that is not listed is still placed in Finish,
// so it can carry others, but it is not animated itself.
constexpr const char* kPosable[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail", "Hand"};

using Keys = TrackKeys<Vec3>;

constexpr float kSampleStep = 1.f / 30.f;  // how finely a carried part's path is baked

// Keys per part, relative to its rest pose and to the part it moves with; parts given nothing hold
// their rest pose there. The model is flat, so a part carried by another (the head by the body, the
// hand by the arm) gets its place and turn baked from the chain at fine steps.
class ClipBuilder {
public:
    // The builder holds a reference to the part table, not a copy, so the table must outlive it.
    explicit ClipBuilder(ToyMonster kind) : parts_(MonsterParts(kind)) {}

    ClipBuilder& Turn(const std::string& part, Keys degrees) {
        turns_[part] = std::move(degrees);
        return *this;
    }
    ClipBuilder& Move(const std::string& part, Keys offsets) {
        moves_[part] = std::move(offsets);
        return *this;
    }
    ClipBuilder& Squash(const std::string& part, Keys scales) {
        scales_[part] = std::move(scales);
        return *this;
    }
    // The same swing on both sides of a pair, the right side opposite when `opposite`.
    ClipBuilder& Pair(const std::string& stem, Keys left, bool opposite) {
        Keys right = left;
        // Negating y and z but not x mirrors a turn across the model's middle: a left leg at (0,
        // 0, 8) puts the right one at (0, 0, -8), so both swing outwards together. The opposite
        // case negates all three, so (28, 0, 0) becomes (-28, 0, 0) and the legs alternate.
        for (auto& k : right) k.value = opposite ? -k.value : Vec3(k.value.x, -k.value.y, -k.value.z);
        Turn(stem + "L", std::move(left));
        return Turn(stem + "R", std::move(right));
    }

    AnimationClipPtr Finish(const std::string& name, float length, WrapMode wrap) const {
        auto clip = std::make_shared<AnimationClip>(name, length, wrap);
        const std::vector<float> times = SampleTimes(length);
        struct Placed {
            Vec3 position;
            Quat rotation;
        };
        std::map<std::string, Keys> positions, eulers;
        for (float t : times) {
            std::map<std::string, Placed> placed;
            // The table must list a carrier before the parts it carries. The lookup finds only
            // parts already placed at this time, and a part whose carrier is not there yet is
            // posed as if nothing carried it.
            for (const PartNode& p : parts_) {
                const Vec3 offset = Eval(moves_, p.name, t, Vec3(0.f));
                const Quat turn = QuatFromEuler(Eval(turns_, p.name, t, Vec3(0.f)));
                auto carrier = placed.find(p.parent);
                Placed here{p.pivot + offset, turn};
                if (carrier != placed.end()) {
                    // The pivots share one model space, so their difference is the arm from
                    // carrier to part, and the carrier's turn swings it. With pivots at (0, 1, 0)
                    // and (0, 1.5, 0) and the carrier turned half way round z, the arm (0, 0.5, 0)
                    // becomes (0, -0.5, 0) and the part lands at (0, 0.5, 0).
                    const Vec3 fromCarrier = p.pivot - FindPart(parts_, p.parent)->pivot + offset;
                    here = {carrier->second.position + carrier->second.rotation * fromCarrier, carrier->second.rotation * turn};
                }
                placed[p.name] = here;
                // The tracks hold full places in the model, pivot included, not offsets from the
                // rest pose.
                positions[p.name].push_back({t, here.position});
                Vec3 euler = EulerFromQuat(here.rotation);
                if (!eulers[p.name].empty()) euler = Unwrapped(euler, eulers[p.name].back().value);
                eulers[p.name].push_back({t, euler});
            }
        }
        for (const char* part : kPosable) {
            if (!FindPart(parts_, part)) continue;
            clip->AnimateEulerAngles(part, eulers[part]);
            clip->AnimatePosition(part, positions[part]);
            // Scales go in as authored, neither sampled nor handed on: squashing the body does not
            // squash the head it carries. A part without scale keys gets a single key of 1, which
            // undoes a squash left by an earlier clip.
            clip->AnimateScale(part, Lookup(scales_, part, Vec3(1.f)));
        }
        return clip;
    }

private:
    static Keys Lookup(const std::map<std::string, Keys>& keys, const std::string& part, Vec3 rest) {
        auto it = keys.find(part);
        // One key at time 0 is enough to hold the rest value for the whole clip.
        return it == keys.end() ? Keys{{0, rest}} : it->second;
    }
    static Vec3 Eval(const std::map<std::string, Keys>& keys, const std::string& part, float t, Vec3 rest) {
        return Vec3Value(Lookup(keys, part, rest)).Evaluate(t);
    }
    // Each angle within half a turn of the one before, so blending between samples takes the short way.
    static Vec3 Unwrapped(Vec3 euler, Vec3 previous) {
        // After a sample at 179 degrees, one read back as -179 differs by -358 and is stored as
        // 181, a step of 2 degrees and not a spin the other way.
        for (int i = 0; i < 3; ++i) {
            while (euler[i] - previous[i] > 180.f) euler[i] -= 360.f;
            while (euler[i] - previous[i] < -180.f) euler[i] += 360.f;
        }
        return euler;
    }
    // Every key time, and fine steps between, from 0 to the clip's end.
    std::vector<float> SampleTimes(float length) const {
        std::set<float> times = {0.f, length};
        for (float t = kSampleStep; t < length; t += kSampleStep) times.insert(t);
        // The fixed steps alone would miss peaks that fall between them, such as a key at 0.15
        // between 0.133 and 0.167. The set also sorts the times and drops equal ones, which keeps
        // the baked keys in order. Scale keys are not needed here because they are not baked.
        for (const auto* keys : {&turns_, &moves_})
            for (const auto& [part, list] : *keys)
                for (const auto& k : list)
                    if (k.time >= 0 && k.time <= length) times.insert(k.time);
        return {times.begin(), times.end()};
    }

    const std::vector<PartNode>& parts_;
    std::map<std::string, Keys> turns_, moves_, scales_;
};

AnimationClipPtr Walk(ToyMonster kind) {
    ClipBuilder b(kind);
    if (kind == ToyMonster::Jijo) {  // Jijo stays where he is: he bounces on the spot
        b.Move("Body", {{0, {0, 0, 0}}, {0.3f, {0, 0.12f, 0}}, {0.6f, {0, 0, 0}}})
            .Pair("Leg", {{0, {0, 0, 8}}, {0.3f, {0, 0, -8}}, {0.6f, {0, 0, 8}}}, false)
            .Turn("ArmL", {{0, {0, 0, -10}}, {0.3f, {0, 0, -40}}, {0.6f, {0, 0, -10}}})
            .Turn("Head", {{0, {0, 0, -6}}, {0.3f, {0, 0, 6}}, {0.6f, {0, 0, -6}}});
        return b.Finish("Walk", 0.6f, WrapMode::Loop);
    }
    // Rex takes shorter swings over a longer cycle than the other walkers.
    const float step = kind == ToyMonster::Rex ? 18.f : 28.f;
    const float t = kind == ToyMonster::Rex ? 1.f : 0.7f;
    // Each arm swings against the leg on its own side: the left leg starts at +step and the left
    // arm at -20. The body rises twice per cycle, at t/4 and 3t/4, midway between the legs'
    // extremes. The first and last keys of each track match, so the loop closes without a jump;
    // keep them equal when changing a pose.
    b.Pair("Leg", {{0, {step, 0, 0}}, {t / 2, {-step, 0, 0}}, {t, {step, 0, 0}}}, true)
        .Pair("Arm", {{0, {-20, 0, 0}}, {t / 2, {20, 0, 0}}, {t, {-20, 0, 0}}}, true)
        .Move("Body", {{0, {0, 0, 0}}, {t / 4, {0, 0.05f, 0}}, {t / 2, {0, 0, 0}}, {3 * t / 4, {0, 0.05f, 0}}, {t, {0, 0, 0}}})
        .Turn("Head", {{0, {4, 0, 0}}, {t / 2, {-4, 0, 0}}, {t, {4, 0, 0}}})
        .Turn("Tail", {{0, {0, 15, 0}}, {t / 2, {0, -15, 0}}, {t, {0, 15, 0}}});
    return b.Finish("Walk", t, WrapMode::Loop);
}

AnimationClipPtr Attack(ToyMonster kind) {
    ClipBuilder b(kind);
    switch (kind) {
        case ToyMonster::Bear:  // a two-paw swipe
            // Without the opposite flag both arms share the x swing, so the paws strike together
            // while the z angles mirror.
            b.Pair("Arm", {{0, {0, 0, 0}}, {0.15f, {-120, 0, 10}}, {0.3f, {-60, 0, -10}}, {0.6f, {0, 0, 0}}}, false)
                .Turn("Head", {{0, {0, 0, 0}}, {0.15f, {-10, 0, 0}}, {0.6f, {0, 0, 0}}});
            break;
        case ToyMonster::Raptor:  // a quick lunge and bite
            b.Move("Body", {{0, {0, 0, 0}}, {0.2f, {0, -0.04f, 0.16f}}, {0.6f, {0, 0, 0}}})
                .Turn("Head", {{0, {0, 0, 0}}, {0.2f, {25, 0, 0}}, {0.6f, {0, 0, 0}}})
                .Pair("Arm", {{0, {0, 0, 0}}, {0.2f, {-60, 0, 0}}, {0.6f, {0, 0, 0}}}, false)
                .Turn("Body", {{0, {0, 0, 0}}, {0.2f, {10, 0, 0}}, {0.6f, {0, 0, 0}}});
            break;
        case ToyMonster::Rex:  // rears up and chomps
            b.Turn("Head", {{0, {0, 0, 0}}, {0.25f, {-30, 0, 0}}, {0.4f, {25, 0, 0}}, {0.8f, {0, 0, 0}}})
                .Turn("Body", {{0, {0, 0, 0}}, {0.25f, {-8, 0, 0}}, {0.4f, {12, 0, 0}}, {0.8f, {0, 0, 0}}})
                .Turn("Tail", {{0, {0, 0, 0}}, {0.4f, {-15, 0, 0}}, {0.8f, {0, 0, 0}}});
            // Rex's keys run to 0.8, so he needs his own length: cut at 0.6, the clip would stop
            // with the head still on its way back from 25 degrees.
            return b.Finish("Attack", 0.8f, WrapMode::Once);
        case ToyMonster::Jijo:  // winds the raised arm back and throws
            b.Turn("ArmR", {{0, {0, 0, 0}}, {0.25f, {-55, 0, 0}}, {0.4f, {80, 0, 0}}, {0.6f, {0, 0, 0}}})
                .Turn("Body", {{0, {0, 0, 0}}, {0.25f, {0, -15, 0}}, {0.4f, {8, 10, 0}}, {0.6f, {0, 0, 0}}});
            break;
    }
    return b.Finish("Attack", 0.6f, WrapMode::Once);
}

AnimationClipPtr Hit(ToyMonster kind) {
    ClipBuilder b(kind);
    // Body, head, arms and squash all peak at 0.1, the same moment as kPopBatteryTime, so move
    // these keys and that constant together. The squash then overshoots the other way at 0.25
    // before it settles at 1.
    b.Turn("Body", {{0, {0, 0, 0}}, {0.1f, {-18, 0, 0}}, {0.4f, {0, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.1f, {-10, 0, 14}}, {0.4f, {0, 0, 0}}})
        .Squash("Body", {{0, {1, 1, 1}}, {0.1f, {1.12f, 0.88f, 1.12f}}, {0.25f, {0.95f, 1.05f, 0.95f}}, {0.4f, {1, 1, 1}}})
        .Pair("Arm", {{0, {0, 0, 0}}, {0.1f, {0, 0, -40}}, {0.4f, {0, 0, 0}}}, false);
    AnimationClipPtr clip = b.Finish("Hit", 0.4f, WrapMode::Once);
    // At the flinch's deepest point; Jijo carries no batteries.
    if (kind != ToyMonster::Jijo) clip->AddEvent(kPopBatteryTime, kPopBatteryEvent);
    return clip;
}

AnimationClipPtr Fly(ToyMonster kind) {
    ClipBuilder b(kind);  // knocked flying: thrown back, limbs flung out
    // No key leads back to rest, so the clip ends in the flung pose, unlike "Attack" and "Hit".
    b.Turn("Body", {{0, {0, 0, 0}}, {0.3f, {-35, 0, 0}}})
        .Turn("Head", {{0, {0, 0, 0}}, {0.3f, {-25, 0, 0}}})
        .Pair("Arm", {{0, {0, 0, 0}}, {0.3f, {0, 0, -140}}}, false)
        .Pair("Leg", {{0, {0, 0, 0}}, {0.3f, {-30, 0, -25}}}, false)
        .Turn("Tail", {{0, {0, 0, 0}}, {0.3f, {30, 0, 0}}});
    return b.Finish("Fly", 0.5f, WrapMode::Once);
}

AnimationClipPtr Frozen(ToyMonster kind) {
    ClipBuilder b(kind);  // stiff, arms out, shivering
    // The arms have one key and stay fixed, while the body rocks between -3 and 3 degrees, two
    // full shivers per 0.5 second loop.
    b.Pair("Arm", {{0, {-30, 0, -35}}}, false)
        .Turn("Body", {{0, {0, 0, -3}}, {0.125f, {0, 0, 3}}, {0.25f, {0, 0, -3}}, {0.375f, {0, 0, 3}}, {0.5f, {0, 0, -3}}})
        .Squash("Body", {{0, {1.03f, 0.97f, 1.03f}}});
    return b.Finish("Frozen", 0.5f, WrapMode::Loop);
}

}  // namespace

// Names are matched exactly, case included, and a new clip needs both a branch here and an entry
// in kMonsterClipNames. Each call builds the clip afresh, with all its sampling, so a caller that
// needs it often should keep the result.
AnimationClipPtr BuildMonsterClip(ToyMonster kind, const std::string& clipName) {
    if (clipName == "Walk") return Walk(kind);
    if (clipName == "Attack") return Attack(kind);
    if (clipName == "Hit") return Hit(kind);
    if (clipName == "Fly") return Fly(kind);
    if (clipName == "Frozen") return Frozen(kind);
    return nullptr;
}

}  // namespace pombo::reziziv
