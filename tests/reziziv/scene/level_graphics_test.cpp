// A level applies the stored graphics tier as it starts (the normal level its multisampling and fill
// light, the viewer level only the light) and gives the multisampling back when it is left.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/render/painter.h"
#include "reziziv/graphics/tl_graphics.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;

struct LevelTierCase {
    const char* name;
    int tier;
    bool vr;
    int samples;
    bool fillLight;
};

void PrintTo(const LevelTierCase& c, std::ostream* os) { *os << c.name; }

class LevelGraphics : public testing::ShooterTest, public ::testing::WithParamInterface<LevelTierCase> {
protected:
    // The setting is static and outlives a test, so it is put back to 0 even when an assertion
    // ends the body early.
    ~LevelGraphics() override { Painter::SetMultisampling(0); }
};

TEST_P(LevelGraphics, AppliesTheStoredTierAndGivesItBack) {
    const LevelTierCase& c = GetParam();
    Prefs::SetInt(kQualityKey, c.tier);
    // 8 matches no value a tier applies (0, 0 and 4), so finding 8 later means the level left the
    // setting alone or restored it.
    Painter::SetMultisampling(8);  // the app's own
    OpenLevel(2, c.vr);
    GameObject* graphicsGo = GameObject::Find("TL_Graphics");
    ASSERT_NE(graphicsGo, nullptr);
    auto* graphics = graphicsGo->GetComponent<TL_Graphics>();
    ASSERT_NE(graphics, nullptr);
    // Reached through the component because a search by name misses inactive objects, and the low
    // tier switches this light off.
    GameObject* fill = graphics->lightokun.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(Painter::multisampling(), c.samples);
    EXPECT_EQ(fill->activeSelf(), c.fillLight);
    // Leaving the level is what brings the 8 back, so another scene has to replace it first.
    ASSERT_NE(engine().LoadSceneNow(scenes::kShooterLevelMenuVr), nullptr);
    Step();
    EXPECT_EQ(Painter::multisampling(), 8);
}

// The tiers run from 0 to 2, so 5 applies nothing: the 8 samples remain and the light is on.
INSTANTIATE_TEST_SUITE_P(Tiers, LevelGraphics,
                         ::testing::Values(LevelTierCase{"Low", 0, false, 0, false}, LevelTierCase{"Mid", 1, false, 0, true},
                                           LevelTierCase{"High", 2, false, 4, true},
                                           LevelTierCase{"OutOfRangeAppliesNothing", 5, false, 8, true},
                                           LevelTierCase{"ViewerLowKeepsPipeline", 0, true, 8, false},
                                           LevelTierCase{"ViewerHighKeepsPipeline", 2, true, 8, true}),
                         vexa::testing::ByName{});

}  // namespace
}  // namespace pombo
