/*
 * Holds the pets as constant tables and hands out read-only views of them. A pet is put together
 * by taking CoreParts, then FeatureParts and FeatureMarks for each feature its PetDesign lists,
 * then the design's own marks, and turning each Tone into a colour with ToneColour and that
 * design's palette. Parts and marks are tied together only by the part's name, so renaming a part
 * means renaming it in the marks of both tables. Both large tables are built on first use and do
 * not change afterwards, which keeps the returned references and spans valid.
 */
#include "tools/pet_models/pet_designs.h"

#include <map>

#include "engine/render/palette.h"

namespace pombo::petart {
namespace {

using S = Shape;
using T = Tone;
// Lets the tables write colours with six digits: 0xFFB347 becomes 0xFFB347FF, the eight-digit form
// that ToneColour uses for the blush. The value must fit in 24 bits, because the shift pushes
// anything above them out of the 32-bit number.
constexpr Rgba8 Hex(uint32_t rgb) { return Rgba8::FromHex((rgb << 8) | 0xFF); }

// The head sits high and is bigger than the body, like a toy's; faces look towards -z.
const PartSpec kCore[] = {
    {"Body", S::Ball, {0, 0.45f, 0}, {0, 0, 0}, {0.74f, 0.74f, 0.66f}, T::Body},
    {"Head", S::Ball, {0, 1.08f, 0}, {0, 0, 0}, {0.92f, 0.84f, 0.86f}, T::Body},
};

// What one feature adds to a pet. Either list may be empty: Blush, BellyPatch and Smile only paint
// on the core parts "Head" and "Body", while features such as Mane or Wings only add shapes.
struct FeatureTable {
    std::vector<PartSpec> parts;
    // Each mark names a part from this same row or from the core parts, so a feature never depends
    // on another feature being present.
    std::vector<SkinMark> marks;
};

// The lookup behind FeatureParts and FeatureMarks, with one row for every value of Feature.
// Features that replace one another reuse part names: the ear features that add an "Ear" all call
// it that, the tails use "Tail", and Paws and WebFeet both have a "Foot". A design should
// therefore take just one of each such group, as the present ones do; with two, a mark for "Ear"
// or "Foot" would no longer point at a single feature's part.
const std::map<Feature, FeatureTable>& Features() {
    // Paired parts are written for the positive x side and mirrored from there; a part without the
    // flag appears once, even off centre like the curly tail. Eyes are layered by stepping towards
    // -z: in Eyes the white sits at z = -0.35, the pupil at -0.405 and the shine at -0.43, so
    // moving one layer means moving the others too. Marks are spread around u = 0.75, the front:
    // the cheeks at 0.655 and 0.845 are both 0.095 away from it, and the shell's six patches sit
    // at (k + 0.5) / 6, from 0.083 to 0.917.
    static const std::map<Feature, FeatureTable> table = {
        {Feature::Paws,
         {{{"Foot", S::Ball, {0.2f, 0.08f, -0.1f}, {0, 0, 0}, {0.26f, 0.16f, 0.34f}, T::Limb, true},
           {"Arm", S::Pill, {0.33f, 0.5f, -0.14f}, {0, 0, 30}, {0.17f, 0.15f, 0.17f}, T::Limb, true}}}},
        {Feature::Eyes,
         {{{"Eye", S::Ball, {0.17f, 1.15f, -0.35f}, {0, 0, 0}, {0.19f, 0.21f, 0.14f}, T::EyeWhite, true},
           {"Pupil", S::Bead, {0.175f, 1.14f, -0.405f}, {0, 0, 0}, {0.13f, 0.15f, 0.06f}, T::Pupil, true},
           {"Shine", S::Bead, {0.15f, 1.18f, -0.43f}, {0, 0, 0}, {0.05f, 0.05f, 0.03f}, T::Shine, true}}}},
        {Feature::BigEyes,
         {{{"Eye", S::Ball, {0.19f, 1.12f, -0.35f}, {0, 0, 0}, {0.3f, 0.3f, 0.16f}, T::EyeWhite, true},
           {"Pupil", S::Bead, {0.19f, 1.12f, -0.415f}, {0, 0, 0}, {0.17f, 0.18f, 0.06f}, T::Pupil, true},
           {"Shine", S::Bead, {0.16f, 1.16f, -0.445f}, {0, 0, 0}, {0.06f, 0.06f, 0.03f}, T::Shine, true}}}},
        {Feature::FrogEyes,
         {{{"EyeBump", S::Ball, {0.22f, 1.42f, -0.12f}, {0, 0, 0}, {0.3f, 0.3f, 0.28f}, T::Body, true},
           {"Eye", S::Ball, {0.22f, 1.44f, -0.24f}, {0, 0, 0}, {0.22f, 0.22f, 0.1f}, T::EyeWhite, true},
           {"Pupil", S::Bead, {0.22f, 1.44f, -0.29f}, {0, 0, 0}, {0.13f, 0.15f, 0.04f}, T::Pupil, true},
           {"Shine", S::Bead, {0.2f, 1.47f, -0.31f}, {0, 0, 0}, {0.05f, 0.05f, 0.02f}, T::Shine, true}}}},
        {Feature::Muzzle,
         {{{"Muzzle", S::Ball, {0, 0.99f, -0.36f}, {0, 0, 0}, {0.38f, 0.26f, 0.24f}, T::Belly},
           {"Nose", S::Bead, {0, 1.05f, -0.48f}, {0, 0, 0}, {0.12f, 0.09f, 0.08f}, T::Nose}},
          {{"Muzzle", 0.75f, 0.3f, 0.05f, 0.035f, T::Pupil}}}},
        {Feature::Blush, {{}, {{"Head", 0.655f, 0.44f, 0.035f, 0.05f, T::Blush}, {"Head", 0.845f, 0.44f, 0.035f, 0.05f, T::Blush}}}},
        {Feature::BellyPatch, {{}, {{"Body", 0.75f, 0.42f, 0.11f, 0.22f, T::Belly}}}},
        {Feature::PointyEars,
         {{{"Ear", S::Cone, {0.24f, 1.36f, 0}, {0, 0, -20}, {0.26f, 0.32f, 0.16f}, T::Ear, true}},
          {{"Ear", 0.75f, 0.58f, 0.09f, 0.16f, T::Blush}}}},
        {Feature::RoundEars,
         {{{"Ear", S::Ball, {0.3f, 1.42f, 0.02f}, {0, 0, -15}, {0.24f, 0.24f, 0.1f}, T::Ear, true}},
          {{"Ear", 0.75f, 0.5f, 0.07f, 0.16f, T::Belly}}}},
        {Feature::LongEars,
         {{{"Ear", S::Pill, {0.14f, 1.6f, 0.02f}, {0, 0, -10}, {0.16f, 0.24f, 0.08f}, T::Ear, true}},
          {{"Ear", 0.75f, 0.5f, 0.07f, 0.32f, T::Blush}}}},
        {Feature::FloppyEars, {{{"Ear", S::Ball, {0.43f, 1.1f, 0}, {0, 0, 12}, {0.17f, 0.44f, 0.14f}, T::Ear, true}}}},
        {Feature::BigEars,
         {{{"Ear", S::Ball, {0.5f, 1.1f, 0.1f}, {0, -25, 0}, {0.52f, 0.58f, 0.08f}, T::Ear, true}},
          {{"Ear", 0.75f, 0.5f, 0.1f, 0.28f, T::Blush}}}},
        {Feature::MouseEars,
         {{{"Ear", S::Ball, {0.32f, 1.46f, 0.04f}, {0, 0, -15}, {0.34f, 0.34f, 0.08f}, T::Ear, true}},
          {{"Ear", 0.75f, 0.5f, 0.09f, 0.26f, T::Blush}}}},
        {Feature::KoalaEars,
         {{{"Ear", S::Ball, {0.42f, 1.36f, 0.04f}, {0, 0, -20}, {0.36f, 0.32f, 0.14f}, T::Ear, true}},
          {{"Ear", 0.75f, 0.5f, 0.08f, 0.2f, T::Belly}}}},
        {Feature::SideEars, {{{"Ear", S::Ball, {0.46f, 1.12f, 0.02f}, {0, 0, 0}, {0.08f, 0.22f, 0.2f}, T::Belly, true}}}},
        {Feature::CatTail, {{{"Tail", S::Pill, {0, 0.45f, 0.45f}, {40, 0, 0}, {0.1f, 0.22f, 0.1f}, T::Body}}}},
        {Feature::FoxTail,
         {{{"Tail", S::Ball, {0, 0.45f, 0.5f}, {40, 0, 0}, {0.28f, 0.6f, 0.28f}, T::Body}},
          {{"Tail", 0.5f, 0.92f, 0.5f, 0.12f, T::Belly}}}},
        {Feature::PuffTail, {{{"Tail", S::Ball, {0, 0.3f, 0.34f}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, T::Belly}}}},
        {Feature::ThinTail, {{{"Tail", S::Pill, {0, 0.2f, 0.5f}, {70, 0, 0}, {0.05f, 0.22f, 0.05f}, T::Ear}}}},
        {Feature::LionTail,
         {{{"Tail", S::Pill, {0, 0.35f, 0.5f}, {60, 0, 0}, {0.06f, 0.22f, 0.06f}, T::Body},
           {"TailTuft", S::Bead, {0, 0.47f, 0.72f}, {0, 0, 0}, {0.14f, 0.14f, 0.14f}, T::Accent}}}},
        {Feature::DinoTail, {{{"Tail", S::Cone, {0, 0.3f, 0.28f}, {95, 0, 0}, {0.34f, 0.6f, 0.3f}, T::Body}}}},
        {Feature::CurlyTail, {{{"Tail", S::Pill, {0.08f, 0.42f, 0.42f}, {45, 0, -25}, {0.06f, 0.2f, 0.06f}, T::Body}}}},
        {Feature::PigSnout,
         {{{"Snout", S::Drum, {0, 1.0f, -0.44f}, {90, 0, 0}, {0.26f, 0.06f, 0.2f}, T::Ear},
           {"Nostril", S::Bead, {0.05f, 1.0f, -0.5f}, {0, 0, 0}, {0.04f, 0.06f, 0.03f}, T::Nose, true}}}},
        {Feature::DuckBeak, {{{"Beak", S::Ball, {0, 0.99f, -0.44f}, {0, 0, 0}, {0.44f, 0.15f, 0.34f}, T::Accent}}}},
        {Feature::SmallBeak, {{{"Beak", S::Cone, {0, 1.04f, -0.42f}, {-120, 0, 0}, {0.12f, 0.16f, 0.1f}, T::Accent}}}},
        {Feature::Trunk,
         {{{"Trunk", S::Pill, {0, 0.95f, -0.46f}, {-150, 0, 0}, {0.15f, 0.16f, 0.15f}, T::Body},
           {"TrunkTip", S::Pill, {0, 0.74f, -0.6f}, {-120, 0, 0}, {0.12f, 0.12f, 0.12f}, T::Body}}}},
        {Feature::KoalaNose, {{{"Nose", S::Ball, {0, 1.04f, -0.43f}, {0, 0, 0}, {0.2f, 0.26f, 0.14f}, T::Nose}}}},
        {Feature::Smile, {{}, {{"Head", 0.75f, 0.38f, 0.07f, 0.016f, T::Pupil}}}},
        {Feature::Mane, {{{"Mane", S::Ball, {0, 1.1f, 0.08f}, {0, 0, 0}, {1.26f, 1.2f, 0.56f}, T::Accent}}}},
        {Feature::Horn, {{{"Horn", S::Cone, {0, 1.42f, -0.2f}, {-25, 0, 0}, {0.14f, 0.42f, 0.14f}, T::Horn}}}},
        {Feature::UnicornMane,
         {{{"ManeTop", S::Ball, {0, 1.46f, 0.1f}, {0, 0, 0}, {0.24f, 0.24f, 0.24f}, T::Accent},
           {"ManeNape", S::Ball, {0, 1.34f, 0.3f}, {0, 0, 0}, {0.24f, 0.24f, 0.24f}, T::Accent},
           {"ManeNeck", S::Ball, {0, 1.14f, 0.42f}, {0, 0, 0}, {0.22f, 0.22f, 0.22f}, T::Accent},
           {"ManeBack", S::Ball, {0, 0.9f, 0.4f}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, T::Accent}}}},
        {Feature::Ossicones,
         {{{"Ossicone", S::Pill, {0.14f, 1.55f, 0.05f}, {0, 0, 0}, {0.06f, 0.1f, 0.06f}, T::Horn, true},
           {"Knob", S::Bead, {0.14f, 1.68f, 0.05f}, {0, 0, 0}, {0.11f, 0.11f, 0.11f}, T::Horn, true}}}},
        {Feature::Shell,
         {{{"Shell", S::Ball, {0, 0.52f, 0.1f}, {0, 0, 0}, {0.98f, 0.72f, 0.9f}, T::Accent}},
          {{"Shell", 0.5f, 0.27f, 0.5f, 0.05f, T::Belly},
           {"Shell", 0.083f, 0.62f, 0.05f, 0.1f, T::Limb},
           {"Shell", 0.25f, 0.62f, 0.05f, 0.1f, T::Limb},
           {"Shell", 0.417f, 0.62f, 0.05f, 0.1f, T::Limb},
           {"Shell", 0.583f, 0.62f, 0.05f, 0.1f, T::Limb},
           {"Shell", 0.75f, 0.62f, 0.05f, 0.1f, T::Limb},
           {"Shell", 0.917f, 0.62f, 0.05f, 0.1f, T::Limb},
           {"Shell", 0.5f, 0.93f, 0.5f, 0.06f, T::Limb}}}},
        {Feature::Spikes,
         {{{"SpikeBrow", S::Cone, {0, 1.46f, -0.12f}, {-10, 0, 0}, {0.16f, 0.2f, 0.16f}, T::Accent},
           {"SpikeCrown", S::Cone, {0, 1.47f, 0.14f}, {30, 0, 0}, {0.22f, 0.26f, 0.22f}, T::Accent},
           {"SpikeNape", S::Cone, {0, 1.3f, 0.36f}, {60, 0, 0}, {0.22f, 0.26f, 0.22f}, T::Accent},
           {"SpikeBack", S::Cone, {0, 0.78f, 0.3f}, {80, 0, 0}, {0.18f, 0.22f, 0.18f}, T::Accent},
           {"SpikeHip", S::Cone, {0, 0.52f, 0.34f}, {95, 0, 0}, {0.16f, 0.2f, 0.16f}, T::Accent}}}},
        {Feature::Wings, {{{"Wing", S::Ball, {0.38f, 0.5f, 0.02f}, {0, 0, 18}, {0.14f, 0.46f, 0.36f}, T::Limb, true}}}},
        {Feature::WebFeet, {{{"Foot", S::Ball, {0.18f, 0.04f, -0.16f}, {0, 0, 0}, {0.26f, 0.08f, 0.38f}, T::Accent, true}}}},
        {Feature::Tufts, {{{"Tuft", S::Cone, {0.28f, 1.42f, 0}, {0, 0, -30}, {0.18f, 0.28f, 0.1f}, T::Ear, true}}}},
    };
    // Spans into the rows' vectors outlive the call because the map is static and const, so
    // nothing can resize them.
    return table;
}

using F = Feature;
// body, belly, limbs, ears, accent, horn, nose
const std::vector<PetDesign>& Designs() {
    // The order is part of the data: PetDesignAt finds a pet by its position, so inserting a row
    // in the middle renumbers every pet after it. The first string also becomes the model's file
    // name in PetModelFile, which is why it stays plain ("Buho") while the second carries the
    // accents ("Búho Sabio"). Colours are filled in by position, so a pet without a horn still
    // needs a value in that slot. Slots are shared freely: the panda's limb colour also paints its
    // eye patches and the band round its body, and the unicorn's horn and nose colours stripe its
    // mane.
    static const std::vector<PetDesign> designs = {
        {"Gato", "Gatito Miau",
         {Hex(0xFFB347), Hex(0xFFF1D6), Hex(0xFFB347), Hex(0xFFB347), Hex(0xE07B1F), Hex(0xE07B1F), Hex(0xFF7FA8)},
         {F::Paws, F::PointyEars, F::Eyes, F::Muzzle, F::CatTail, F::Blush, F::BellyPatch},
         {{"Head", 0.72f, 0.86f, 0.012f, 0.07f, T::Accent}, {"Head", 0.75f, 0.88f, 0.012f, 0.08f, T::Accent},
          {"Head", 0.78f, 0.86f, 0.012f, 0.07f, T::Accent}, {"Body", 0.15f, 0.62f, 0.02f, 0.16f, T::Accent},
          {"Body", 0.25f, 0.64f, 0.02f, 0.18f, T::Accent}, {"Body", 0.35f, 0.62f, 0.02f, 0.16f, T::Accent}}},
        {"Perro", "Perrito Guau",
         {Hex(0xD9A066), Hex(0xFFF1D6), Hex(0xD9A066), Hex(0x8A5A35), Hex(0x8A5A35), Hex(0x8A5A35), Hex(0x3A2A2A)},
         {F::Paws, F::FloppyEars, F::Eyes, F::Muzzle, F::PuffTail, F::Blush, F::BellyPatch},
         {{"Head", 0.81f, 0.6f, 0.05f, 0.08f, T::Ear}, {"Body", 0.3f, 0.6f, 0.06f, 0.1f, T::Ear}}},
        {"Conejo", "Conejita Saltarina",
         {Hex(0xEDE4FA), Hex(0xFFFFFF), Hex(0xEDE4FA), Hex(0xEDE4FA), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFF7FA8)},
         {F::Paws, F::LongEars, F::Eyes, F::Muzzle, F::PuffTail, F::Blush, F::BellyPatch},
         {}},
        {"Oso", "Osito Abrazos",
         {Hex(0xB07A4F), Hex(0xEFD3AE), Hex(0xB07A4F), Hex(0xB07A4F), Hex(0x8A5A35), Hex(0x8A5A35), Hex(0x3A2A2A)},
         {F::Paws, F::RoundEars, F::Eyes, F::Muzzle, F::PuffTail, F::Blush, F::BellyPatch},
         {}},
        {"Panda", "Panda Bambú",
         {Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x34344A), Hex(0x34344A), Hex(0x34344A), Hex(0x34344A), Hex(0x34344A)},
         {F::Paws, F::RoundEars, F::Eyes, F::Muzzle, F::PuffTail, F::Blush},
         {{"Head", 0.688f, 0.55f, 0.05f, 0.11f, T::Limb}, {"Head", 0.812f, 0.55f, 0.05f, 0.11f, T::Limb},
          {"Body", 0.5f, 0.8f, 0.5f, 0.12f, T::Limb}}},
        {"Zorro", "Zorrito Listo",
         {Hex(0xFF8A3D), Hex(0xFFFFFF), Hex(0x5A3A2A), Hex(0xFF8A3D), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x3A2A2A)},
         {F::Paws, F::PointyEars, F::Eyes, F::Muzzle, F::FoxTail, F::Blush, F::BellyPatch},
         {}},
        {"Cerdito", "Cerdita Rosita",
         {Hex(0xFFB8CB), Hex(0xFFD6E2), Hex(0xFFB8CB), Hex(0xFF8FAF), Hex(0xFF8FAF), Hex(0xFF8FAF), Hex(0xC2506E)},
         {F::Paws, F::PointyEars, F::Eyes, F::PigSnout, F::CurlyTail, F::Blush, F::BellyPatch, F::Smile},
         {}},
        {"Rana", "Ranita Brinca",
         {Hex(0x6FD66F), Hex(0xE3F7A8), Hex(0x6FD66F), Hex(0x6FD66F), Hex(0x3FA34F), Hex(0x3FA34F), Hex(0x3FA34F)},
         {F::Paws, F::FrogEyes, F::Smile, F::Blush, F::BellyPatch},
         {{"Head", 0.3f, 0.7f, 0.04f, 0.07f, T::Accent}, {"Body", 0.2f, 0.6f, 0.05f, 0.08f, T::Accent},
          {"Body", 0.4f, 0.45f, 0.04f, 0.07f, T::Accent}}},
        {"Pato", "Patito Cuac",
         {Hex(0xFFE04A), Hex(0xFFF3A6), Hex(0xFFE04A), Hex(0xFFE04A), Hex(0xFF9F1C), Hex(0xFF9F1C), Hex(0xFF9F1C)},
         {F::Wings, F::WebFeet, F::Eyes, F::DuckBeak, F::PuffTail, F::Blush},
         {}},
        {"Buho", "Búho Sabio",
         {Hex(0xA97B5B), Hex(0xF3DDBF), Hex(0x8C6046), Hex(0x8C6046), Hex(0xFFB020), Hex(0xFFB020), Hex(0xFFB020)},
         {F::Wings, F::WebFeet, F::BigEyes, F::SmallBeak, F::Tufts, F::BellyPatch},
         {{"Head", 0.75f, 0.56f, 0.17f, 0.27f, T::Belly}, {"Body", 0.7f, 0.5f, 0.015f, 0.02f, T::Limb},
          {"Body", 0.8f, 0.5f, 0.015f, 0.02f, T::Limb}, {"Body", 0.75f, 0.36f, 0.015f, 0.02f, T::Limb}}},
        {"Pinguino", "Pingüino Polar",
         {Hex(0x2F3E63), Hex(0xFFFFFF), Hex(0x2F3E63), Hex(0x2F3E63), Hex(0xFF9F1C), Hex(0xFF9F1C), Hex(0xFF9F1C)},
         {F::Wings, F::WebFeet, F::Eyes, F::SmallBeak, F::Blush},
         {{"Head", 0.75f, 0.5f, 0.17f, 0.3f, T::Belly}, {"Body", 0.75f, 0.45f, 0.17f, 0.36f, T::Belly}}},
        {"Raton", "Ratoncito Queso",
         {Hex(0xBFC3D6), Hex(0xF2F2F8), Hex(0xBFC3D6), Hex(0xBFC3D6), Hex(0xFF9FBF), Hex(0xFF9FBF), Hex(0xFF7FA8)},
         {F::Paws, F::MouseEars, F::Eyes, F::Muzzle, F::ThinTail, F::Blush, F::BellyPatch},
         {}},
        {"Leon", "León Melenas",
         {Hex(0xFFCC55), Hex(0xFFF1C9), Hex(0xFFCC55), Hex(0xFFCC55), Hex(0xD9752B), Hex(0xD9752B), Hex(0x8A4A2A)},
         {F::Paws, F::Mane, F::RoundEars, F::Eyes, F::Muzzle, F::LionTail, F::Blush, F::BellyPatch},
         {}},
        {"Elefante", "Elefantita Trompita",
         {Hex(0xA9BEE0), Hex(0xDCE6F7), Hex(0xA9BEE0), Hex(0xA9BEE0), Hex(0xFF9FBF), Hex(0xFFFFFF), Hex(0x5A6A8A)},
         {F::Paws, F::BigEars, F::Eyes, F::Trunk, F::ThinTail, F::Blush, F::BellyPatch},
         {}},
        {"Jirafa", "Jirafa Alta",
         {Hex(0xFFD65A), Hex(0xFFF0B8), Hex(0xFFD65A), Hex(0xFFD65A), Hex(0xC97A3A), Hex(0x9A5A2A), Hex(0x9A5A2A)},
         {F::Paws, F::Ossicones, F::PointyEars, F::Eyes, F::Muzzle, F::ThinTail, F::Blush},
         {{"Body", 0.1f, 0.6f, 0.04f, 0.07f, T::Accent}, {"Body", 0.3f, 0.42f, 0.04f, 0.07f, T::Accent},
          {"Body", 0.5f, 0.62f, 0.04f, 0.07f, T::Accent}, {"Body", 0.7f, 0.4f, 0.035f, 0.06f, T::Accent},
          {"Body", 0.9f, 0.6f, 0.04f, 0.07f, T::Accent}, {"Body", 0.82f, 0.7f, 0.03f, 0.05f, T::Accent},
          {"Head", 0.25f, 0.6f, 0.04f, 0.07f, T::Accent}, {"Head", 0.45f, 0.75f, 0.035f, 0.06f, T::Accent},
          {"Head", 0.08f, 0.45f, 0.035f, 0.06f, T::Accent}, {"Head", 0.75f, 0.88f, 0.04f, 0.05f, T::Accent}}},
        {"Koala", "Koala Dormilón",
         {Hex(0xA9ABBD), Hex(0xEDEDF5), Hex(0xA9ABBD), Hex(0xA9ABBD), Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x4A4A5E)},
         {F::Paws, F::KoalaEars, F::Eyes, F::KoalaNose, F::Blush, F::BellyPatch, F::PuffTail},
         {}},
        {"Mono", "Monito Plátano",
         {Hex(0xA87048), Hex(0xF5D6AE), Hex(0xA87048), Hex(0xA87048), Hex(0xF5D6AE), Hex(0xF5D6AE), Hex(0x5A3A2A)},
         {F::Paws, F::SideEars, F::Eyes, F::Muzzle, F::CurlyTail, F::Blush, F::BellyPatch},
         {{"Head", 0.75f, 0.55f, 0.14f, 0.22f, T::Belly}}},
        {"Unicornio", "Unicornio Arcoíris",
         {Hex(0xF6F0FF), Hex(0xFFFFFF), Hex(0xF6F0FF), Hex(0xF6F0FF), Hex(0xC77DFF), Hex(0xFFC93C), Hex(0xFF8FC0)},
         {F::Paws, F::PointyEars, F::Horn, F::UnicornMane, F::Eyes, F::Muzzle, F::PuffTail, F::Blush},
         {{"ManeTop", 0.5f, 0.5f, 0.5f, 0.12f, T::Horn}, {"ManeNeck", 0.5f, 0.5f, 0.5f, 0.12f, T::Nose},
          {"Foot", 0.5f, 0.15f, 0.5f, 0.15f, T::Accent}}},
        {"Dino", "Dino Rugidos",
         {Hex(0x5CC98F), Hex(0xFFF0A0), Hex(0x5CC98F), Hex(0x5CC98F), Hex(0xFF9F1C), Hex(0xFF9F1C), Hex(0x2F7F55)},
         {F::Paws, F::Eyes, F::Spikes, F::DinoTail, F::Smile, F::Blush, F::BellyPatch},
         {{"Head", 0.3f, 0.65f, 0.04f, 0.07f, T::Nose}, {"Body", 0.2f, 0.55f, 0.05f, 0.08f, T::Nose},
          {"Body", 0.4f, 0.65f, 0.04f, 0.07f, T::Nose}}},
        {"Tortuga", "Tortuguita Lenta",
         {Hex(0xA8E07E), Hex(0xFFE07A), Hex(0x8FD16A), Hex(0xA8E07E), Hex(0x2F8F4F), Hex(0x2F8F4F), Hex(0x2F7F55)},
         {F::Paws, F::Shell, F::Eyes, F::Smile, F::Blush},
         {}},
    };
    // Marks in these rows may name core parts or parts of the features listed in the same row, as
    // the unicorn's "ManeTop" and "Foot" do. Dropping a feature from a pet means checking its
    // marks for names that came with it.
    return designs;
}

}  // namespace

// The body and head come separately from the features, so no design has to list them, and marks on
// "Head" or "Body" have a target on every pet.
std::span<const PartSpec> CoreParts() { return kCore; }

// Returns a view, not a copy, in the order of the table row; a feature that only paints gives an
// empty span.
std::span<const PartSpec> FeatureParts(Feature feature) {
    auto it = Features().find(feature);
    // The empty span covers a Feature value that has been added to the enum without a row: such a
    // feature adds nothing instead of reading past the map's end.
    return it == Features().end() ? std::span<const PartSpec>() : std::span<const PartSpec>(it->second.parts);
}

// These are the feature's general marks, the same for every pet that has it. What differs is the
// colour, since a mark stores a Tone: BellyPatch comes out cream on the cat and white on the fox.
std::span<const SkinMark> FeatureMarks(Feature feature) {
    auto it = Features().find(feature);
    return it == Features().end() ? std::span<const SkinMark>() : std::span<const SkinMark>(it->second.marks);
}

const std::vector<PetDesign>& PetDesigns() { return Designs(); }

// Never fails: callers can pass an index without checking it first, but a wrong one shows up as
// the first pet and not as an error.
const PetDesign& PetDesignAt(int index) {
    const auto& all = Designs();
    // With twenty rows, 19 gives "Tortuga", while -1 and 20 both give "Gato", so PetModelFile(20)
    // names the cat's file. The size is cast to int to compare like with like, and the fallback
    // needs the list to have at least one row.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : all[0];
}

// The first seven tones read the pet's own palette and the last four ignore it, so eyes and cheeks
// look alike on all pets. The switch has no default, which lets compilers that check enum switches
// warn when a new Tone is left out.
Rgba8 ToneColour(const PetColours& c, Tone tone) {
    switch (tone) {
        case Tone::Body: return c.body;
        case Tone::Belly: return c.belly;
        case Tone::Limb: return c.limb;
        case Tone::Ear: return c.ear;
        case Tone::Accent: return c.accent;
        case Tone::Horn: return c.horn;
        case Tone::Nose: return c.nose;
        case Tone::EyeWhite: return vexa::palette::kWhite;
        // Pupil also colours the mouth marks of Smile and Muzzle, and it follows the palette's
        // dark text colour: changing that constant changes the pets' faces as well.
        case Tone::Pupil: return vexa::palette::kTextDark;
        case Tone::Shine: return vexa::palette::kWhite;
        // Besides the cheeks, this pink fills the inner ears of PointyEars, LongEars, BigEars and
        // MouseEars; RoundEars and KoalaEars use the pet's belly colour there.
        case Tone::Blush: return Rgba8::FromHex(0xFF9EB5FF);
    }
    // Reached only by a value outside the cases above, which then takes the body colour.
    return c.body;
}

}  // namespace pombo::petart
