/*
 * Queues named tasks that call the picture and sound getters ahead of time and throw the results
 * away; the gain is what the getters leave in their caches. One function per game adds its tasks
 * through a shared helper, which puts them under a common prefix. The arguments matter as much as
 * the calls: a size or colour that differs from the scene's makes a picture the scene will not
 * find.
 */
#include "chemistry/scene/chemistry_warmup.h"

#include <functional>
#include <string>

#include "chemistry/common/chemistry_art.h"
#include "chemistry/lavalamp/lava_lamp_art.h"
#include "chemistry/lavalamp/lava_lamp_sounds.h"
#include "chemistry/lavalamp/lava_lamp_tuning.h"
#include "chemistry/scene/volcan_scene.h"
#include "chemistry/slime/slime_looks.h"
#include "chemistry/slime/slime_scene_tuning.h"
#include "chemistry/volcano/volcan_art.h"
#include "chemistry/volcano/volcan_sounds.h"
#include "engine/render/palette.h"
#include "engine/render/procedural_warmup.h"

namespace pombo::chemistry {

namespace {

using Tuning = VolcanSceneTuning;
// The hub's card pictures are this many pixels across (the scene tests hold the two to one size).
constexpr int kHubPicturePixels = 340;

// Prefixes the task's name, so "hub/slime" is queued as "chemistry/hub/slime". The work is moved
// into the queue, so it must not refer to the caller's locals.
void Add(vexa::ProceduralWarmup& warmup, const std::string& name, std::function<void()> work) {
    warmup.AddTask("chemistry/" + name, std::move(work));
}

void QueueHub(vexa::ProceduralWarmup& warmup) {
    Add(warmup, "hub/volcano", [] { VolcanoPicture(kHubPicturePixels); });
    Add(warmup, "hub/slime", [] { SlimePicture(kHubPicturePixels); });
    Add(warmup, "hub/lavalamp", [] { LavaLampPicture(kHubPicturePixels); });
}

void QueueVolcano(vexa::ProceduralWarmup& warmup) {
    // Each model gets two tasks of its own, one for the texture and one for the lava mask. model
    // is captured by value because the loop variable is gone once the queue holds the task.
    for (int model = 0; model < 3; ++model) {
        Add(warmup, "volcan/model" + std::to_string(model), [model] { volcan_art::ModelTexture(model); });
        Add(warmup, "volcan/lavamask" + std::to_string(model), [model] { volcan_art::LavaMask(model); });
    }
    Add(warmup, "volcan/character", [] {
        using Part = volcan_art::CharacterPart;
        for (Part part : {Part::Body, Part::SmileMouth, Part::SurpriseMouth, Part::SadMouth, Part::Soot, Part::Smoke})
            volcan_art::Character(part);
    });
    Add(warmup, "volcan/stage", [] {
        // The stage size is turned into pixels at 100 per unit, and the cast drops any fraction:
        // 4.5 units would give 450. The result is part of what is asked for, so the scene's own
        // conversion has to agree with it.
        const vexa::Vec2 size = Tuning::kStageVolcanoSize;
        volcan_art::StageVolcano(static_cast<int>(size.x * 100), static_cast<int>(size.y * 100));
        volcan_art::Shelf(450, 30);
        volcan_art::Shelf(400, 30);
        for (vexa::Rgba8 color : Tuning::kTabletColors) volcan_art::Tablet(color);
    });
    Add(warmup, "volcan/thermometer", [] {
        volcan_art::ThermometerGlass(860, 140);
        volcan_art::ThermometerLiquid(740, 84);
    });
    Add(warmup, "volcan/pots", [] {
        // Both variants of every paint colour are made, since the flag selects a different
        // picture.
        for (vexa::Rgba8 paint : Tuning::kPaintColors) {
            volcan_art::PaintPot(paint, false);
            volcan_art::PaintPot(paint, true);
        }
    });
    Add(warmup, "volcan/bubble", [] { volcan_art::SpeechBubble(900, 420); });
    Add(warmup, "volcan/digits", [] {
        // The digits run from 1 to 4, hence i + 1; zero is not made.
        for (int i = 0; i < 4; ++i) volcan_art::Digit(i + 1, 150);
    });
    Add(warmup, "volcan/sounds", [] { VolcanSounds::Shared(); });
}

void QueueSlime(vexa::ProceduralWarmup& warmup) {
    using namespace slime;
    Add(warmup, "slime/scenery", [] {
        BackgroundSprite();
        BubbleSprite();
        CounterSprite();
        CharacterSprite();
    });
    Add(warmup, "slime/bottles", [] {
        // Two body colours in two poses make four bottle pictures.
        for (vexa::Rgba8 body : {vexa::palette::kPrimary, vexa::palette::kAccent}) {
            BottleSprite(body, BottlePose::Shine);
            BottleSprite(body, BottlePose::Bubble);
        }
    });
    Add(warmup, "slime/drops", [] {
        DropSprite();
        SplashSprite();
        for (vexa::Rgba8 color : kSlimeColors) ColorDropSprite(color);
    });
    Add(warmup, "slime/glass", [] {
        GlassSprite();
        LiquidSprite();
        PipetteSprite();
        CombinerSprite();
    });
    Add(warmup, "slime/endings", [] {
        SlimeRockSprite();
        SlimeCoolSprite();
        SlimeLiquidSprite();
        for (Face face : {Face::Happy, Face::Grumpy, Face::Surprised}) FaceSprite(face, 200);
        SurpriseBurstSprite();
        PhoneSprite();
    });
    // This is slime's Sounds(), and QueueLavaLamp calls lavalamp's. The using directives stay
    // inside the two functions because at namespace scope the bare name would be ambiguous.
    Add(warmup, "slime/sounds", [] { Sounds(); });
}

void QueueLavaLamp(vexa::ProceduralWarmup& warmup) {
    using namespace lavalamp;
    Add(warmup, "lavalamp/lamp", [] {
        TablePicture();
        LampGlassPicture();
        LampBasePicture();
        LampCapPicture();
        WaterLevelPicture();
        OilLevelPicture();
    });
    Add(warmup, "lavalamp/props", [] {
        // The pots take their colours from PotColors(), the list the scene builds its pots from,
        // so a changed colour is warmed up without an edit here.
        for (const vexa::Color& c : PotColors()) PotPicture(c);
        TabletPicture();
        DropPicture(kWaterDrop);
        DropPicture(kOilDrop);
        SparklePicture();
    });
    Add(warmup, "lavalamp/kid", [] {
        KidBodyPicture();
        KidHeadPicture();
    });
    Add(warmup, "lavalamp/sounds", [] { Sounds(); });
}

}  // namespace

// Queues 26 tasks in all: 3 for the hub, 13 for the volcano, 6 for the slime and 4 for the lava
// lamp.
void QueueChemistryWarmup(vexa::ProceduralWarmup& warmup) {
    QueueHub(warmup);
    QueueVolcano(warmup);
    QueueSlime(warmup);
    QueueLavaLamp(warmup);
}

}  // namespace pombo::chemistry
