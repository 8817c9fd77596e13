// The monster templates find their parts in the bundled models: the paint-catching head, Jijo's
// throwing hand and the raptor's body that greys on defeat.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/enemies/tl_jijo.h"
#include "reziziv/enemies/tl_raptor.h"
#include "reziziv/scene/shooter_templates.h"
#include "tests/reziziv/common/shooter_fixture.h"
#include "tests/support/case_names.h"

namespace pombo {
namespace {

using namespace vexa;
using reziziv::ToyMonster;

struct KindCase {
    const char* name;
    ToyMonster kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class MonsterTemplateParts : public testing::ShooterTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MonsterTemplateParts, HeadCatchesPaint) {
    GameObject* monster = nullptr;
    // The lookups run on a copy made from the template. The pointer starts null so that the
    // assertion below notices when nothing was assigned.
    World([&] { monster = &Instantiate(reziziv::MonsterTemplate(GetParam().kind)); });
    ASSERT_NE(monster, nullptr);
    // The path is followed from the monster's root: a child MonsterModel, then its child Head.
    Transform* head = monster->transform().Find("MonsterModel/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->gameObject().tag(), reziziv::tags::kDynamic);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonsterTemplateParts,
                         ::testing::Values(KindCase{"Bear", ToyMonster::Bear}, KindCase{"Raptor", ToyMonster::Raptor},
                                           KindCase{"Rex", ToyMonster::Rex}, KindCase{"Jijo", ToyMonster::Jijo}),
                         vexa::testing::ByName{});

using MonsterTemplateLookups = testing::ShooterTest;

TEST_F(MonsterTemplateLookups, JijoThrowsFromHisHand) {
    TL_Jijo* jijo = nullptr;
    // GetComponent gives null when the template lacks a TL_Jijo, which the first assertion catches
    // before throwPos is read.
    World([&] { jijo = Instantiate(reziziv::MonsterTemplate(ToyMonster::Jijo)).GetComponent<TL_Jijo>(); });
    ASSERT_NE(jijo, nullptr);
    // The reference has to be set before its object can be named; an unset one ends the test here.
    ASSERT_TRUE(jijo->throwPos);
    EXPECT_EQ(jijo->throwPos->gameObject().name(), "Hand");
}

TEST_F(MonsterTemplateLookups, RaptorGreysItsBody) {
    TL_Raptor* raptor = nullptr;
    World([&] { raptor = Instantiate(reziziv::MonsterTemplate(ToyMonster::Raptor)).GetComponent<TL_Raptor>(); });
    ASSERT_NE(raptor, nullptr);
    ASSERT_TRUE(raptor->meshToChangeMat);
    // meshToChangeMat must point at the part called Body; a reference that is set but leads to
    // another part would pass the check above and fail here.
    EXPECT_EQ(raptor->meshToChangeMat->gameObject().name(), "Body");
}

}  // namespace
}  // namespace pombo
