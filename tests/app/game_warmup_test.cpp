// The games' warm-up tasks: once they are done, building a game's scene draws none of its own pictures
// again, and a scene built after the warm-up shows the very pictures it draws without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "chemistry/scene/chemistry_warmup.h"
#include "engine/render/procedural.h"
#include "engine/render/procedural_key.h"
#include "engine/render/procedural_warmup.h"
#include "nails/scene/nail_studio_warmup.h"
#include "pets/scene/pets_warmup.h"
#include "rezazavezaz/scene/workshop_warmup.h"
#include "reziziv/menu/tl_loader.h"
#include "reziziv/scene/shooter_warmup.h"
#include "services/scene_addresses.h"
#include "tests/support/run_pombo.h"
#include "tests/support/scene_test.h"

namespace pombo::testing {
namespace {

// name becomes the test's name; scene is the address or build name given to LoadSceneNow.
struct GameCase {
    const char* name;
    const char* scene;
};
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

// Starts each case with an empty picture cache and uses the cache's draw order as a record of who
// drew what. A position taken in that order before a step marks off what the step drew.
class GameWarmup : public SceneTest, public ::testing::WithParamInterface<GameCase> {
protected:
    GameWarmup() : SceneTest(7u) {
        // The cache is shared by the whole process, so pictures from an earlier test would hide
        // what this one has to draw. The destructor clears it again for the tests that follow.
        vexa::ProceduralCache::Shared().Clear();
        RegisterScenes(engine().catalogue());
    }
    ~GameWarmup() override { vexa::ProceduralCache::Shared().Clear(); }

    // The games' pictures, not the engine's shapes (those have a warm-up of their own).
    static std::vector<std::string> GamePicturesDrawnSince(size_t first) {
        // The order only gains entries here, so everything from index first onward was drawn after
        // that size was read.
        const auto& order = vexa::ProceduralCache::Shared().drawOrder();
        std::vector<std::string> keys;
        for (size_t i = first; i < order.size(); ++i)
            if (!vexa::ProceduralKey::IsShapeKey(order[i])) keys.push_back(order[i]);
        return keys;
    }
    void Build(const char* scene) {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine().LoadSceneNow(scene));
        // Two frames let components that build their pictures after loading do so before the order
        // is read.
        Step();
        Step();
    }
    void WarmUp() {
        // A new folder each time means no picture list from an earlier run is found there.
        vexa::ProceduralWarmup warmup(MakeTempDir("pombo-game-warmup") + "/pictures.txt");
        QueueWorkshopWarmup(warmup);
        chemistry::QueueChemistryWarmup(warmup);
        nails::QueueNailStudioWarmup(warmup);
        reziziv::QueueShooterWarmup(warmup);
        QueuePetsWarmup(warmup);
        // Draws the whole queue now, so the cache is complete when WarmUp returns.
        warmup.DrawAll();
    }
};

TEST_P(GameWarmup, AfterTheWarmUpTheFirstBuildDrawsNoneOfTheGamesPictures) {
    // The menu comes first, as in the app, so its pictures are not charged to the game's scene.
    Build(scenes::kMenu);
    WarmUp();
    const size_t before = vexa::ProceduralCache::Shared().drawOrder().size();
    // Guards against an empty pass: if no picture were recorded, the check below would prove
    // nothing.
    ASSERT_GT(GamePicturesDrawnSince(0).size(), 50u);  // the warm-up drew the games' pictures
    Build(GetParam().scene);
    const std::vector<std::string> drawnByTheScene = GamePicturesDrawnSince(before);
    EXPECT_TRUE(drawnByTheScene.empty()) << "left for the scene to draw: " << ::testing::PrintToString(drawnByTheScene);
}

TEST_P(GameWarmup, TheWarmUpDrawsUnderTheKeysTheSceneUsesAndNothingTwice) {
    // Built from an empty cache, so the scene has to draw everything itself and the order shows
    // its own keys.
    Build(GetParam().scene);
    const std::vector<std::string> own = GamePicturesDrawnSince(0);
    ASSERT_FALSE(own.empty());
    std::vector<vexa::TexturePtr> drawnOnDemand;
    // The keys are already in the cache, so this only fetches. Holding the textures keeps their
    // pixels for comparison after the cache is cleared.
    for (const std::string& key : own) drawnOnDemand.push_back(vexa::ProceduralCache::Shared().GetOrDraw(key, [] { return nullptr; }));

    // The warm-up finds them made and draws none of them again.
    const size_t before = vexa::ProceduralCache::Shared().drawOrder().size();
    WarmUp();
    const std::vector<std::string> warmed = GamePicturesDrawnSince(before);
    const std::set<std::string> warmedSet(warmed.begin(), warmed.end());
    // A set drops repeats, so a smaller set means some key was drawn more than once.
    EXPECT_EQ(warmedSet.size(), warmed.size()) << "a picture drawn twice";
    for (const std::string& key : own) EXPECT_EQ(warmedSet.count(key), 0u) << key;

    // Drawn ahead from an empty cache, each picture is the one the scene drew itself.
    vexa::ProceduralCache::Shared().Clear();
    WarmUp();
    for (size_t i = 0; i < own.size(); ++i) {
        // The callback draws nothing, so a key the warm-up missed comes back null and fails here
        // instead of being drawn unnoticed.
        vexa::TexturePtr ahead = vexa::ProceduralCache::Shared().GetOrDraw(own[i], [] { return nullptr; });
        ASSERT_TRUE(ahead) << own[i] << " is not drawn ahead";
        // Sizes first: equal pixel data could also come from pictures of different shapes, such as
        // 2 by 8 and 4 by 4 in one colour.
        ASSERT_EQ(ahead->width(), drawnOnDemand[i]->width()) << own[i];
        ASSERT_EQ(ahead->height(), drawnOnDemand[i]->height()) << own[i];
        const auto a = ahead->pixels(), b = drawnOnDemand[i]->pixels();
        // With both ends given, std::equal also fails if the lengths differ.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << own[i];
    }
}

// Each entry runs both tests above. A new game needs a row here and its queue call in WarmUp.
const GameCase kGames[] = {
    {"ChemistryHub", scenes::kChemistry}, {"Volcano", scenes::kVolcan},         {"Slime", scenes::kSlime},
    {"LavaLamp", scenes::kLavaLamp},      {"MarkerMaker", scenes::kRezazaVezaz},
    {"NailStudio", scenes::kNailStudio},  {"ShooterMenu", kShooterMenuAddress},
    {"Pets", scenes::kPetsGame},
};

INSTANTIATE_TEST_SUITE_P(Games, GameWarmup, ::testing::ValuesIn(kGames), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pombo::testing
