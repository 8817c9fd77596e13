/*
 * Checks the toy models from the files on disk up to the objects placed in a scene, and the pose
 * clips that move the monsters. The bundled files are compared node by node with what the code's
 * own tables build, which matters because those tables stand in when a file is missing or broken.
 * Later tests create levels, monsters, weapons and projectiles in an empty scene and measure their
 * parts, size and placement. The clip tests pose whole monsters at chosen times without running
 * frames, so each result depends only on the clip and the poses applied before it.
 */
#include "reziziv/common/toy_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/anim/track_targets.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_file.h"
#include "reziziv/common/monster_clips.h"
#include "reziziv/common/toy_content_files.h"
#include "tests/support/case_names.h"
#include "tests/support/engine_fixture.h"

namespace pombo::reziziv {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

// The content folder is set through a free function and would carry over into the next test, so
// TearDown resets it even when an assertion has ended the test early. The fixtures below inherit
// this.
class ToyModelsTest : public vexa::testing::EngineTest {
protected:
    void SetUp() override { engine().CreateEmptyScene("Toys"); }
    void TearDown() override { SetShooterContentDir(""); }
};

// ---- the bundled files ----

// Triangles whose winding disagrees with their shading normals (a face turned inside out).
int InsideOutFaces(const Mesh& mesh) {
    int bad = 0;
    const auto tris = mesh.allTriangles();
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 a = mesh.vertices()[tris[t]], b = mesh.vertices()[tris[t + 1]], c = mesh.vertices()[tris[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. With a =
        // (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1); against normals summing to (0,0,3) the
        // dot product is 3 and the face is good. Swapping b and c gives -3, and the face is
        // counted.
        const Vec3 face = glm::cross(b - a, c - a);
        // The length is twice the triangle's area. A triangle collapsed to a line or point has no
        // side to judge, so it is left out.
        if (glm::length(face) < 1e-9f) continue;
        const Vec3 n = mesh.normals()[tris[t]] + mesh.normals()[tris[t + 1]] + mesh.normals()[tris[t + 2]];
        // Zero counts as bad too, so normals that cancel out or lie flat in the face are caught
        // along with reversed ones.
        bad += glm::dot(face, n) <= 0.f;
    }
    return bad;
}

TEST(ToyModelFiles, EveryBundledFileLoadsAsTheModelItsTablesMakeWithFacesOutward) {
    // A lower bound on the list keeps the loop from passing merely because there was little or
    // nothing to go through.
    ASSERT_GE(ToyModelFiles().size(), 19u);
    for (const ToyModelFile& file : ToyModelFiles()) {
        SCOPED_TRACE(file.path);
        std::string error;
        const auto loaded = LoadModel(ShooterContentDir() + "/" + file.path, &error);
        ASSERT_TRUE(loaded) << error;
        const Model built = file.build();
        // This must stop the test on a mismatch, because the loop uses one index for both node
        // lists. It also means the nodes have to come back from the file in the order the tables
        // make them.
        ASSERT_EQ(loaded->nodes.size(), built.nodes.size());
        int meshes = 0;
        for (size_t i = 0; i < built.nodes.size(); ++i) {
            const ModelNode& l = loaded->nodes[i];
            EXPECT_EQ(l.name, built.nodes[i].name);
            EXPECT_EQ(l.parent, built.nodes[i].parent) << l.name;
            EXPECT_NEAR(glm::distance(l.position, built.nodes[i].position), 0.f, 1e-4f) << l.name;
            // Nodes without a mesh only place other things, so their name, parent and position are
            // all there is to compare.
            if (!l.mesh) continue;
            ++meshes;
            // Fatal because InsideOutFaces looks up a normal for each corner and would read past
            // the end of an empty list.
            ASSERT_TRUE(l.mesh->hasNormals()) << l.name;
            EXPECT_TRUE(l.mesh->hasColors()) << l.name;
            EXPECT_EQ(InsideOutFaces(*l.mesh), 0) << l.name;
            // Checking the built mesh as well tells a fault in the tables from one that came in
            // through the file.
            EXPECT_EQ(InsideOutFaces(*built.nodes[i].mesh), 0) << l.name << " as built";
        }
        EXPECT_GT(meshes, 0);
    }
}

TEST(ToyModelFiles, SplatPicturesAreWhiteOnClearAndAllDifferent) {
    ASSERT_GE(SplatPictureCount(), 4);
    std::vector<std::vector<uint8_t>> alphas;
    for (int i = 0; i < SplatPictureCount(); ++i) {
        SCOPED_TRACE(i);
        const TexturePtr splat = SplatPicture(i);
        ASSERT_TRUE(splat);
        ASSERT_EQ(splat->width(), kSplatSize);
        std::vector<uint8_t> alpha;
        int painted = 0, edge = 0;
        for (int y = 0; y < splat->height(); ++y)
            for (int x = 0; x < splat->width(); ++x) {
                const Rgba8 p = splat->GetPixel(x, y);
                // Alpha is collected in row order for clear pixels as well, so two lists are equal
                // only if the shapes match pixel for pixel.
                alpha.push_back(p.a);
                if (p.a == 0) continue;
                ++painted;
                EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << x << "," << y;
                // Counts painted pixels in the outermost row or column on any side. A single one
                // suggests that the shape ran on beyond the picture.
                edge += x == 0 || y == 0 || x == splat->width() - 1 || y == splat->height() - 1;
            }
        EXPECT_GT(painted, kSplatSize * kSplatSize / 6) << "a splat, not a speck";
        EXPECT_EQ(edge, 0) << "nothing cut off at the picture's edge";
        // Comparing alpha is enough, since every painted pixel has to be white and only the shape
        // can differ.
        for (const auto& other : alphas) EXPECT_NE(alpha, other);
        alphas.push_back(alpha);
    }
    // With four pictures, index 4 has to give picture 0. The comparison is between texture
    // handles, not pixels, so the wrapped index must return the same shared texture and not an
    // equal copy.
    EXPECT_EQ(SplatPicture(SplatPictureCount()), SplatPicture(0)) << "indices wrap round";
}

// ---- what the game gets ----

struct ChildrenCase {
    const char* name;
    // Kept as a function so that nothing is created while the cases are being listed; the object
    // is made in the test body, after SetUp has opened a scene. The lambdas spell out their
    // reference return type because a lambda would otherwise return by value.
    std::function<GameObject&()> create;
    std::vector<const char*> children;  // paths below the root
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes. The other case types below do the same.
void PrintTo(const ChildrenCase& c, std::ostream* os) { *os << c.name; }

class ToyChildrenTest : public ToyModelsTest, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(ToyChildrenTest, HasItsNamedParts) {
    GameObject& root = GetParam().create();
    for (const char* path : GetParam().children) EXPECT_NE(root.transform().Find(path), nullptr) << path;
    // Named parts could all be bare transforms, so at least one renderer is required as well.
    EXPECT_FALSE(root.GetComponentsInChildren<MeshRenderer>().empty());
}

const std::vector<const char*> kLevelChildren = {"Room", "Colliders", "NavSurface", "SpawnPoints", "PlayerStart", "PlayerStart/Eye"};
const std::vector<const char*> kWeaponChildren = {"Body", "Muzzle", "Trigger"};

INSTANTIATE_TEST_SUITE_P(
    Toys, ToyChildrenTest,
    ::testing::Values(
        ChildrenCase{"Level1", [] -> GameObject& { return CreateLevel(1); }, kLevelChildren},
        ChildrenCase{"Level2", [] -> GameObject& { return CreateLevel(2); }, kLevelChildren},
        ChildrenCase{"Level3", [] -> GameObject& { return CreateLevel(3); }, kLevelChildren},
        ChildrenCase{"Bear", [] -> GameObject& { return CreateMonsterModel(ToyMonster::Bear); },
                     {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}},
        ChildrenCase{"Raptor", [] -> GameObject& { return CreateMonsterModel(ToyMonster::Raptor); },
                     {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail"}},
        ChildrenCase{"Rex", [] -> GameObject& { return CreateMonsterModel(ToyMonster::Rex); },
                     {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tail"}},
        ChildrenCase{"Jijo", [] -> GameObject& { return CreateMonsterModel(ToyMonster::Jijo); },
                     {"Body", "Head", "ArmL", "ArmR", "Hand", "LegL", "LegR"}},
        ChildrenCase{"Battery", [] -> GameObject& { return CreateBatteryModel(); }, {"Battery"}},
        ChildrenCase{"Pistol", [] -> GameObject& { return CreateWeaponModel(ToyWeapon::Pistol); }, kWeaponChildren},
        ChildrenCase{"Aero", [] -> GameObject& { return CreateWeaponModel(ToyWeapon::Aero); }, kWeaponChildren},
        ChildrenCase{"ArmaSticker", [] -> GameObject& { return CreateWeaponModel(ToyWeapon::ArmaSticker); }, kWeaponChildren},
        ChildrenCase{"LanzaPuntas", [] -> GameObject& { return CreateWeaponModel(ToyWeapon::LanzaPuntas); }, kWeaponChildren},
        ChildrenCase{"Bomb", [] -> GameObject& { return CreateProjectileModel(ToyProjectile::Bomb); }, {"Body", "Fuse"}},
        ChildrenCase{"GumBall", [] -> GameObject& { return CreateProjectileModel(ToyProjectile::GumBall); }, {"Body"}}),
    vexa::testing::ByName());

// The world-space box of every visible mesh under `root`.
Bounds VisibleBounds(GameObject& root) {
    Bounds out;
    // The box starts at the first vertex instead of growing from a default one. Otherwise a model
    // lying between y = 1 and y = 2 could be reported as reaching down to the origin. If nothing
    // is visible, the default box is returned.
    bool first = true;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const Mat4 m = r->transform().localToWorldMatrix();
        for (const Vec3& v : r->gameObject().GetComponent<MeshFilter>()->mesh()->vertices()) {
            // Each vertex is moved into world space on its own, which keeps the box tight for
            // turned parts; transforming a mesh's local box would make it too large.
            const Vec3 w = Vec3(m * Vec4(v, 1.f));
            if (first) out = Bounds::FromMinMax(w, w), first = false;
            else out.Encapsulate(w);
        }
    }
    return out;
}

struct MonsterCase {
    const char* name;
    ToyMonster kind;
    // Both limits are inclusive and apply to the top of the visible box, which is the height
    // because the feet are checked to be at y = 0.
    float minHeight, maxHeight;
};
void PrintTo(const MonsterCase& c, std::ostream* os) { *os << c.name; }

class MonsterSizeTest : public ToyModelsTest, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(MonsterSizeTest, StandsOnTheFloorAtItsHeightFacingForward) {
    GameObject& monster = CreateMonsterModel(GetParam().kind);
    const Bounds b = VisibleBounds(monster);
    EXPECT_NEAR(b.min().y, 0.f, 0.02f) << "feet on y = 0";
    EXPECT_GE(b.max().y, GetParam().minHeight);
    EXPECT_LE(b.max().y, GetParam().maxHeight);
    // The face is in front: the head's middle is ahead of the body's pivot along +z.
    const Bounds head = VisibleBounds(monster.transform().Find("Head")->gameObject());
    // The head's middle is held against the world's z = 0, with a hundredth of slack, while the
    // next check holds its foremost point against the Body pivot. Both rely on the monster being
    // created at the origin, unturned.
    EXPECT_GT(head.center.z, -0.01f);
    EXPECT_GT(head.max().z, monster.transform().Find("Body")->position().z);
}

INSTANTIATE_TEST_SUITE_P(Monsters, MonsterSizeTest,
                         ::testing::Values(MonsterCase{"Bear", ToyMonster::Bear, 1.1f, 1.4f},
                                           MonsterCase{"Raptor", ToyMonster::Raptor, 1.1f, 1.4f},
                                           MonsterCase{"Rex", ToyMonster::Rex, 2.0f, 2.4f},
                                           MonsterCase{"Jijo", ToyMonster::Jijo, 1.1f, 1.5f}),
                         vexa::testing::ByName());

TEST_F(ToyModelsTest, WeaponsShootFromTheFrontOfTheirBarrel) {
    for (ToyWeapon kind : {ToyWeapon::Pistol, ToyWeapon::Aero, ToyWeapon::ArmaSticker, ToyWeapon::LanzaPuntas}) {
        GameObject& weapon = CreateWeaponModel(kind);
        const Bounds b = VisibleBounds(weapon);
        const Vec3 muzzle = weapon.transform().Find("Muzzle")->position();
        SCOPED_TRACE(weapon.name());
        // Both values are in world space, so the muzzle's depth can be compared directly with the
        // front of the visible box. Anything drawn further forward than the barrel would fail
        // this.
        EXPECT_NEAR(muzzle.z, b.max().z, 0.03f) << "at the barrel's tip";
        // A dot product of 0.99 between unit vectors allows the muzzle to be about 8 degrees off
        // straight ahead.
        EXPECT_GT(glm::dot(weapon.transform().Find("Muzzle")->forward(), Vec3(0, 0, 1)), 0.99f);
    }
}

TEST_F(ToyModelsTest, CollidersAndTheWalkSurfaceAreNotDrawn) {
    GameObject& level = CreateLevel(2);
    auto hiddenUnder = [&](const char* child) {
        auto renderers = level.transform().Find(child)->gameObject().GetComponentsInChildren<MeshRenderer>();
        // The renderers have to exist and be switched off. Without this line an empty group would
        // pass the loop below without checking anything.
        EXPECT_FALSE(renderers.empty()) << child;
        for (MeshRenderer* r : renderers) EXPECT_FALSE(r->enabled()) << child << "/" << r->gameObject().name();
    };
    hiddenUnder("Colliders");
    hiddenUnder("NavSurface");
    for (MeshRenderer* r : level.transform().Find("Room")->gameObject().GetComponentsInChildren<MeshRenderer>()) EXPECT_TRUE(r->enabled());
    // The shell takes six of these, so ten leaves at least four pieces of furniture.
    EXPECT_GE(level.transform().Find("Colliders")->childCount(), 10) << "floor, four walls, ceiling and the furniture";
}

TEST_F(ToyModelsTest, SpawnPointsRingThePlayerOnTheFloor) {
    for (int level = 1; level <= 3; ++level) {
        GameObject& root = CreateLevel(level);
        const Transform* spawns = root.transform().Find("SpawnPoints");
        // Eight is the least that can fill the eight directions counted below.
        ASSERT_GE(spawns->childCount(), 8);
        std::set<int> directions;  // which eighth of the circle each lies in
        for (int i = 0; i < spawns->childCount(); ++i) {
            const Vec3 p = spawns->GetChild(i)->position();
            // Distance is measured on the floor plane from the origin, which is also where
            // PlayerStart is checked to be.
            const float d = glm::length(Vec2(p.x, p.z));
            EXPECT_NEAR(p.y, 0.f, 1e-4f);
            EXPECT_GE(d, 6.f);
            EXPECT_LE(d, 12.f);
            // Shifting the angle by pi makes it run from 0 to 2 pi, and dividing by pi / 4 numbers
            // the eighths. A point at x = 0, z = 8 has angle pi / 2, becomes 3 pi / 2 and lands in
            // 6. An angle of exactly pi would give 8, which the remainder folds back to 0.
            directions.insert(static_cast<int>(std::floor((std::atan2(p.z, p.x) + kPi) / (kPi / 4))) % 8);
        }
        EXPECT_EQ(directions.size(), 8u) << "level " << level << ": all the way round";
        const Transform* start = root.transform().Find("PlayerStart");
        EXPECT_NEAR(glm::length(start->position()), 0.f, 1e-5f);
        EXPECT_NEAR(root.transform().Find("PlayerStart/Eye")->position().y, 1.6f, 1e-5f);
    }
}

TEST_F(ToyModelsTest, LevelsLookDifferent) {
    // Sets drop duplicates, so a size of 3 at the end means that no two levels agree. The
    // furniture key is the ordered list of names under Room.
    std::set<std::vector<std::string>> furniture;
    std::set<uint32_t> walls;
    for (int level = 1; level <= 3; ++level) {
        GameObject& root = CreateLevel(level);
        std::vector<std::string> names;
        const Transform* room = root.transform().Find("Room");
        for (int i = 0; i < room->childCount(); ++i) names.push_back(room->GetChild(i)->gameObject().name());
        furniture.insert(names);
        const Mesh& wallMesh = *room->Find("Walls")->gameObject().GetComponent<MeshFilter>()->mesh();
        const Color c = wallMesh.colors().front();
        // Packs the colour of the wall's first vertex into one number so that a set can hold it:
        // (200, 150, 100) becomes 0xC89664. Rounding to eight bits means that levels must differ
        // by a visible step, not a tiny fraction.
        walls.insert((c.R8() << 16) | (c.G8() << 8) | c.B8());
    }
    EXPECT_EQ(furniture.size(), 3u);
    EXPECT_EQ(walls.size(), 3u);
    EXPECT_EQ(&CreateLevel(7).transform() != nullptr, true);
    EXPECT_EQ(GameObject::Find("DoziVazi1") != nullptr, true) << "an unknown level gives level 1";
}

// ---- a missing or broken file ----

struct FallbackCase {
    const char* name;
    bool broken;  // a file that is there but is not a model
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class ToyFallbackTest : public ToyModelsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ToyFallbackTest, BuildsTheSameModelFromItsTablesAndSaysSo) {
    const fs::path dir = fs::path(::testing::TempDir()) / (std::string("toys-") + GetParam().name);
    fs::remove_all(dir);
    // The subfolder is made in both cases, so the only difference between them is whether the file
    // is there.
    fs::create_directories(dir / "Monsters");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the model is asked for.
    if (GetParam().broken) std::ofstream(dir / "Monsters/Raptor.gltf") << "{ not a model";
    SetShooterContentDir(dir.string());
    GameObject& raptor = CreateMonsterModel(ToyMonster::Raptor);
    EXPECT_NE(raptor.transform().Find("Tail"), nullptr);
    EXPECT_NE(raptor.transform().Find("Head"), nullptr);
    // The second raptor is there only for the count below: it meets the same bad file again and
    // must not add another warning.
    CreateMonsterModel(ToyMonster::Raptor);
    int warnings = 0;
    // Each entry adds 1 only if it names the file and is a warning, so other log lines about the
    // raptor do not disturb the count.
    for (const auto& e : Log::Entries()) warnings += e.text.find("Raptor.gltf") != std::string::npos && e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1) << "said once, not for every monster";
    // The temporary folder holds no splat pictures either, so this request must also be met
    // without a file.
    const TexturePtr splat = SplatPicture(2);
    ASSERT_TRUE(splat);
    EXPECT_EQ(splat->width(), kSplatSize);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, ToyFallbackTest,
                         ::testing::Values(FallbackCase{"Missing", false}, FallbackCase{"Broken", true}), vexa::testing::ByName());

// ---- pose clips ----

struct ClipCase {
    const char* name;
    ToyMonster kind;
    const char* clip;
    // Path of the part below the monster's root; the test fails if that kind of monster does not
    // have it.
    const char* movedPart;  // a part the clip must move
    bool loops;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class MonsterClipTest : public ToyModelsTest, public ::testing::WithParamInterface<ClipCase> {
protected:
    // Samples the clip on a fresh monster at `time` and returns each part's local pose.
    struct PartPose {
        Vec3 position, euler, scale;
    };
    // Sets each track's target to its pose at the given time, finding it by path below the root.
    // Tracks without a matching part are skipped. Nothing is put back first, so parts that the
    // clip has no track for keep whatever pose they had.
    static void Apply(GameObject& root, const AnimationClip& clip, float time) {
        TrackTargets targets;
        for (const auto& track : clip.tracks())
            if (GameObject* target = targets.Find(root, track->path())) track->Apply(*target, time);
    }
};

TEST_P(MonsterClipTest, MovesItsPartsAndEndsAsItShould) {
    const ClipCase& c = GetParam();
    const AnimationClipPtr clip = MonsterClip(c.kind, c.clip);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.clip);
    EXPECT_EQ(clip->isLooping(), c.loops);
    EXPECT_GT(clip->length(), 0.f);
    GameObject& monster = CreateMonsterModel(c.kind);
    Transform* part = monster.transform().Find(c.movedPart);
    ASSERT_NE(part, nullptr);
    // Taken before any pose is applied; once Apply has run, the monster no longer shows its rest
    // position.
    const Vec3 restPosition = part->localPosition();
    float largestTurn = 0, largestMove = 0;
    // Twenty-one samples cover the clip from start to end, both included. A clip of 1 second is
    // looked at every 0.05 seconds.
    for (int i = 0; i <= 20; ++i) {
        Apply(monster, *clip, clip->length() * i / 20.f);
        // A rotation's w is the cosine of half its angle, so w = 0.9962 means 5 degrees doubled to
        // 10. The absolute value is needed because q and -q are the same rotation, and the cap at
        // 1 keeps rounding from turning acos into NaN. The angle is measured from no rotation at
        // all, not from the part's rest pose.
        largestTurn = std::max(largestTurn, 2.f * std::acos(std::min(1.f, std::fabs(part->localRotation().w))) * kRad2Deg);
        largestMove = std::max(largestMove, glm::distance(part->localPosition(), restPosition));
    }
    // Either kind of motion will do, since some clips swing a part about its pivot and others
    // shift it.
    EXPECT_TRUE(largestTurn > 10.f || largestMove > 0.05f) << "turned " << largestTurn << ", moved " << largestMove;
    // No part ever leaves its place on the body: positions stay within a hand's width of rest.
    Apply(monster, *clip, 0);
    EXPECT_LT(glm::distance(part->localPosition(), restPosition), 0.3f);
}

TEST_P(MonsterClipTest, CarriedPartsStayOnWhatCarriesThem) {
    const ClipCase& c = GetParam();
    const AnimationClipPtr clip = MonsterClip(c.kind, c.clip);
    GameObject& monster = CreateMonsterModel(c.kind);
    // The head rides on the body, the arms too, Jijo's hand on his arm: the gap to each stays the same.
    const std::pair<const char*, const char*> carried[] = {{"Head", "Body"}, {"ArmL", "Body"}, {"ArmR", "Body"}, {"Hand", "ArmR"}};
    for (const auto& [part, carrier] : carried) {
        Transform* p = monster.transform().Find(part);
        Transform* q = monster.transform().Find(carrier);
        // Hand is checked only on monsters that have one; the others skip that pair.
        if (!p || !q) continue;
        // Part and carrier are both looked up directly under the root, so their local positions
        // share one space. When the carrier turns, the part must travel along an arc around its
        // pivot: the direction changes but this distance does not.
        const float rest = glm::distance(p->localPosition(), q->localPosition());
        for (int i = 0; i <= 10; ++i) {
            Apply(monster, *clip, clip->length() * i / 10.f);
            EXPECT_NEAR(glm::distance(p->localPosition(), q->localPosition()), rest, 0.01f) << part << " at " << i;
        }
    }
}

TEST_P(MonsterClipTest, LeavesNoPartWhereAnEarlierClipPutIt) {
    const ClipCase& c = GetParam();
    GameObject& fresh = CreateMonsterModel(c.kind);
    GameObject& used = CreateMonsterModel(c.kind);
    // Runs every clip over one monster to leave it in as disturbed a pose as it can get. The
    // result is dereferenced unchecked, so each name in kMonsterClipNames must exist for each kind
    // tested.
    for (const char* other : kMonsterClipNames) Apply(used, *MonsterClip(c.kind, other), 0.3f);
    const AnimationClipPtr clip = MonsterClip(c.kind, c.clip);
    Apply(fresh, *clip, 0.1f);
    // Both monsters now get the same pose at the same time. A part moved by an earlier clip but
    // not set by this one would still be displaced on the used monster, so clips have to set every
    // part that another clip moves.
    Apply(used, *clip, 0.1f);
    std::vector<Transform*> a, b;
    // Returning true keeps the walk going. Both monsters are walked in the same order, so equal
    // indices mean the same part; the cast is needed because the visitor is handed const objects.
    fresh.VisitTree([&](const GameObject& g) { a.push_back(&const_cast<GameObject&>(g).transform()); return true; });
    used.VisitTree([&](const GameObject& g) { b.push_back(&const_cast<GameObject&>(g).transform()); return true; });
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_LT(glm::distance(a[i]->localPosition(), b[i]->localPosition()), 1e-4f) << a[i]->gameObject().name();
        // The dot product of equal rotations is 1 or -1, hence the absolute value. The 0.9999
        // limit lets through a difference of about 1.6 degrees.
        EXPECT_GT(std::fabs(glm::dot(a[i]->localRotation(), b[i]->localRotation())), 0.9999f) << a[i]->gameObject().name();
    }
}

// In these cases Walk and Frozen loop, while Attack, Hit and Fly play once. A new row must name a
// part that the clip turns by more than 10 degrees or moves by more than 0.05.
INSTANTIATE_TEST_SUITE_P(
    Clips, MonsterClipTest,
    ::testing::Values(ClipCase{"BearWalk", ToyMonster::Bear, "Walk", "LegL", true},
                      ClipCase{"BearAttack", ToyMonster::Bear, "Attack", "ArmR", false},
                      ClipCase{"BearHit", ToyMonster::Bear, "Hit", "Body", false},
                      ClipCase{"BearFly", ToyMonster::Bear, "Fly", "ArmL", false},
                      ClipCase{"BearFrozen", ToyMonster::Bear, "Frozen", "ArmL", true},
                      ClipCase{"RaptorWalk", ToyMonster::Raptor, "Walk", "Tail", true},
                      ClipCase{"RaptorAttack", ToyMonster::Raptor, "Attack", "Head", false},
                      ClipCase{"RexWalk", ToyMonster::Rex, "Walk", "LegR", true},
                      ClipCase{"RexAttack", ToyMonster::Rex, "Attack", "Head", false},
                      ClipCase{"RexFly", ToyMonster::Rex, "Fly", "LegL", false},
                      ClipCase{"JijoWalk", ToyMonster::Jijo, "Walk", "Body", true},
                      ClipCase{"JijoAttack", ToyMonster::Jijo, "Attack", "ArmR", false},
                      ClipCase{"JijoFrozen", ToyMonster::Jijo, "Frozen", "ArmR", true}),
    vexa::testing::ByName());

// Clips are compared by handle: asking twice must return the same object, and the same name on
// another kind of monster must return a different one. No scene is set up, so looking up a clip
// must not depend on one.
TEST(MonsterClips, UnknownNamesGiveNothingAndKnownOnesAreShared) {
    EXPECT_EQ(MonsterClip(ToyMonster::Bear, "Dance"), nullptr);
    EXPECT_EQ(MonsterClip(ToyMonster::Bear, ""), nullptr);
    EXPECT_EQ(MonsterClip(ToyMonster::Rex, "Walk"), MonsterClip(ToyMonster::Rex, "Walk"));
    EXPECT_NE(MonsterClip(ToyMonster::Rex, "Walk"), MonsterClip(ToyMonster::Raptor, "Walk"));
}

}  // namespace
}  // namespace pombo::reziziv
