#pragma once
// The twenty pets as data: each pet is a body and a head plus features (ears, eyes, tails, beaks...)
// taken from one table of parts, in its own colours, with marks (patches, spots, cheeks) painted on
// its skin. The content tool and the game's fallback both build pets from these tables.
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/math/rgba8.h"

namespace pombo::petart {

using vexa::Rgba8;
using vexa::Vec3;

enum class Shape { Ball, Bead, Pill, Cone, Drum };
// Which of the pet's colours a part or a mark takes; the last four are the same for every pet.
enum class Tone { Body, Belly, Limb, Ear, Accent, Horn, Nose, EyeWhite, Pupil, Shine, Blush };

struct PetColours {
    Rgba8 body, belly, limb, ear, accent, horn, nose;
};

// A shape posed in the pet's space (y up, the face towards -z); a pair also gets its mirror image
// on the other side (x negated), named with "L" and "R".
struct PartSpec {
    const char* name;
    Shape shape;
    Vec3 position;
    Vec3 euler;  // degrees
    Vec3 size;   // the shape's scale
    Tone tone;
    bool pair = false;
};

// An ellipse painted on every island of the part called `part`, in that island's own uv (0..1 across
// it; for balls u = 0.75 is the side facing the front and v runs from the bottom up). A mark with
// ru >= 0.5 is a band all the way round the part instead.
struct SkinMark {
    const char* part;
    float u, v, ru, rv;
    Tone tone;
};

enum class Feature {
    Paws, Eyes, BigEyes, FrogEyes, Muzzle, Blush, BellyPatch,
    PointyEars, RoundEars, LongEars, FloppyEars, BigEars, MouseEars, KoalaEars, SideEars,
    CatTail, FoxTail, PuffTail, ThinTail, LionTail, DinoTail, CurlyTail,
    PigSnout, DuckBeak, SmallBeak, Trunk, KoalaNose, Smile,
    Mane, Horn, UnicornMane, Ossicones, Shell, Spikes, Wings, WebFeet, Tufts,
};

struct PetDesign {
    const char* name;         // the pet object's name: fixed, it names the pet's skin folder
    const char* displayName;  // the name children hear and analytics get
    PetColours colours;
    std::vector<Feature> features;
    std::vector<SkinMark> marks;  // painted after the features' own marks
};

// Body and head, which every pet has.
std::span<const PartSpec> CoreParts();
std::span<const PartSpec> FeatureParts(Feature feature);
std::span<const SkinMark> FeatureMarks(Feature feature);
// The twenty pets, index 0..19.
const std::vector<PetDesign>& PetDesigns();
// The design of pet `index`; out of range: pet 0.
const PetDesign& PetDesignAt(int index);
Rgba8 ToneColour(const PetColours& colours, Tone tone);

}  // namespace pombo::petart
