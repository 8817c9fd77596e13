// The bundled pet files: each loads, is one painted Body whose parts own separate, evenly scaled
// islands of the skin, faces outward, and stands where the game expects it.
#include "pets/common/pet_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_file.h"
#include "tests/support/engine_fixture.h"
#include "tools/pet_models/content_files.h"
#include "tools/pet_models/pet_mesh_maker.h"

namespace pombo::pets {
namespace {

using namespace vexa;
namespace fs = std::filesystem;

// Checks the pet files on disk, the tables they are made from and the objects the game creates
// from them. For the files, the fixture loads one pet's model, builds the same mesh again from its
// table row and uses that mesh's triangle ranges to sort the loaded faces into islands. The file
// tests then measure those faces, so they rely on the file listing its triangles in the order the
// tables produce. The catalogue tests need only names and tables, and the object tests create pets
// in an empty scene.
struct PetCase {
    int index;
};
void PrintTo(const PetCase& c, std::ostream* os) { *os << PetObjectName(c.index); }

std::vector<PetCase> AllPets() {
    std::vector<PetCase> pets;
    for (int i = 0; i < kPetCount; ++i) pets.push_back({i});
    return pets;
}

// One triangle of the file's mesh with the island (part) it belongs to.
struct Face {
    Vec3 p[3];
    Vec2 t[3];
    // Index into expected_.islands, which holds the part's name, uv rectangle and centre.
    int island;
};

// Runs once per pet. A failed ASSERT in SetUp keeps the test body from running, so the tests may
// use mesh_, the Body index and the islands without checking them again.
class PetFileTest : public ::testing::TestWithParam<PetCase> {
protected:
    void SetUp() override {
        const int index = GetParam().index;
        path_ = (fs::path(PetsContentDir()) / petart::PetModelFile(index)).string();
        std::string error;
        auto model = LoadModel(path_, &error);
        ASSERT_TRUE(model) << path_ << ": " << error;
        model_ = std::move(*model);
        const int body = model_.Find("Body");
        ASSERT_GE(body, 0) << "no Body in " << path_;
        mesh_ = model_.nodes[body].mesh;
        ASSERT_TRUE(mesh_ && mesh_->hasUv()) << "the Body has no uv";
        expected_ = petart::BuildPetMesh(petart::PetDesignAt(index));
        // The islands are known from the tables; the file must be the mesh the tables make.
        ASSERT_EQ(mesh_->vertexCount(), expected_.mesh->vertexCount());
        // The island ranges below were counted on the generated mesh; with a different triangle
        // count they would run past the end or label faces with the wrong part.
        ASSERT_EQ(mesh_->triangleCount(), expected_.mesh->triangleCount());
        const auto tris = mesh_->allTriangles();
        for (int island = 0; island < static_cast<int>(expected_.islands.size()); ++island) {
            const petart::PetIsland& is = expected_.islands[island];
            // Ranges count triangles, not indices: firstTriangle 10 with triangleCount 4 covers
            // triangles 10 to 13, which are entries 30 to 41 of tris.
            for (int t = is.firstTriangle; t < is.firstTriangle + is.triangleCount; ++t) {
                Face f{};
                for (int k = 0; k < 3; ++k) {
                    f.p[k] = mesh_->vertices()[tris[3 * t + k]];
                    f.t[k] = mesh_->uv()[tris[3 * t + k]];
                }
                f.island = island;
                faces_.push_back(f);
            }
        }
    }

    static float Area3(const Face& f) { return 0.5f * glm::length(glm::cross(f.p[1] - f.p[0], f.p[2] - f.p[0])); }
    static float AreaUv(const Face& f) {
        const Vec2 a = f.t[1] - f.t[0], b = f.t[2] - f.t[0];
        // The absolute value lets mirrored uv triangles count as positive area.
        return 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    // The longest surface length one uv unit covers in this face (its stronger stretch direction).
    static float Stretch(const Face& f) {
        // Needs a face with uv area, since det is divided by; the caller skips faces below its
        // area limits first.
        const Vec2 a = f.t[1] - f.t[0], b = f.t[2] - f.t[0];
        const float det = a.x * b.y - a.y * b.x;
        const Vec3 e1 = f.p[1] - f.p[0], e2 = f.p[2] - f.p[0];
        // Solves e1 = du * a.x + dv * a.y and e2 = du * b.x + dv * b.y, giving the surface step
        // for one unit of u and one of v.
        const Vec3 du = (e1 * b.y - e2 * a.y) / det, dv = (e2 * a.x - e1 * b.x) / det;
        const float g11 = glm::dot(du, du), g12 = glm::dot(du, dv), g22 = glm::dot(dv, dv);
        // The larger eigenvalue of the 2x2 matrix g is mean + spread, and its root is the longest
        // step in any uv direction. With du of length 2 at right angles to dv of length 1, g11 is
        // 4, g22 is 1 and g12 is 0, so mean is 2.5, spread 1.5 and the result 2.
        const float mean = 0.5f * (g11 + g22), spread = std::sqrt(0.25f * (g11 - g22) * (g11 - g22) + g12 * g12);
        return std::sqrt(mean + spread);
    }

    std::string path_;
    Model model_;
    MeshPtr mesh_;
    petart::PetMesh expected_;
    std::vector<Face> faces_;
};

TEST_P(PetFileTest, BodyCarriesAnOpaqueSkinOfTheSkinSize) {
    const ModelNode& body = model_.nodes[model_.Find("Body")];
    ASSERT_FALSE(body.materials.empty());
    const TexturePtr skin = body.materials[0]->mainTexture();
    ASSERT_NE(skin, nullptr) << "the skin PNG beside " << path_ << " did not load";
    EXPECT_EQ(skin->width(), kSkinSize);
    EXPECT_EQ(skin->height(), kSkinSize);
    EXPECT_TRUE(std::all_of(skin->pixels().begin(), skin->pixels().end(), [](Rgba8 p) { return p.a == 255; }));
    for (const Vec2& t : mesh_->uv()) {
        ASSERT_GE(t.x, 0.f);
        ASSERT_LE(t.x, 1.f);
        ASSERT_GE(t.y, 0.f);
        ASSERT_LE(t.y, 1.f);
    }
}

// Every face's uv lies inside its own island, and no texel of the skin is covered by two parts.
TEST_P(PetFileTest, PartsPaintSeparateIslands) {
    constexpr int kGrid = 512;
    // Holds the last island that covered each grid cell, -1 while none has. The grid is the test's
    // own and need not match the skin's size.
    std::vector<int> owner(kGrid * kGrid, -1);
    int shared = 0;
    for (const Face& f : faces_) {
        const modelkit::UvRect& r = expected_.islands[f.island].rect;
        for (const Vec2& t : f.t)
            ASSERT_TRUE(t.x >= r.u0 - 1e-5f && t.x <= r.u1 + 1e-5f && t.y >= r.v0 - 1e-5f && t.y <= r.v1 + 1e-5f)
                << expected_.islands[f.island].name << " reaches out of its island";
        Vec2 q[3];
        for (int k = 0; k < 3; ++k) q[k] = f.t[k] * static_cast<float>(kGrid);
        // Twice the signed area in grid cells. Its sign is kept for the inside test, so triangles
        // wound either way in uv work.
        const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
        if (std::abs(area) < 1e-9f) continue;
        // The bounding box is clipped to the grid: a uv of exactly 1 lands on 512 and is pulled
        // back to 511.
        const int x0 = std::max(0, static_cast<int>(std::min({q[0].x, q[1].x, q[2].x}))), x1 = std::min(kGrid - 1, static_cast<int>(std::max({q[0].x, q[1].x, q[2].x})));
        const int y0 = std::max(0, static_cast<int>(std::min({q[0].y, q[1].y, q[2].y}))), y1 = std::min(kGrid - 1, static_cast<int>(std::max({q[0].y, q[1].y, q[2].y})));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 c(x + 0.5f, y + 0.5f);
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const Vec2 a = q[k], b = q[(k + 1) % 3];
                    // A cell is inside when its centre lies on the inner side of all three edges.
                    // For corners (0,0), (2,0), (0,2) the area is 4; centre (0.5,0.5) gives 1, 2
                    // and 1, all positive, while (1.5,1.5) gives -2 at the second edge and is out.
                    // The strict comparison leaves out centres exactly on an edge, so islands that
                    // merely touch do not clash there.
                    inside = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * area > 0.f;
                }
                if (!inside) continue;
                int& o = owner[y * kGrid + x];
                // Overlap within one island is allowed; only a cell already held by another island
                // counts.
                if (o >= 0 && o != f.island) ++shared;
                o = f.island;
            }
    }
    EXPECT_EQ(shared, 0) << "texels painted by two parts";
}

// A round brush stamp covers about the same surface anywhere on the pet: no face spreads a uv unit
// much wider than the pet's usual, and no part gets far fewer texels for its size than the others.
TEST_P(PetFileTest, IslandsAreNotBadlyStretched) {
    std::vector<std::pair<float, float>> stretch;  // (stretch, area)
    std::vector<double> area3(expected_.islands.size()), areaUv(expected_.islands.size());
    double total = 0;
    for (const Face& f : faces_) {
        const float a = Area3(f), u = AreaUv(f);
        // Summed before the skip below, so slivers still count towards their part's totals
        // although they have no usable stretch.
        area3[f.island] += a;
        areaUv[f.island] += u;
        if (a < 1e-7f || u < 1e-9f) continue;
        stretch.push_back({Stretch(f), a});
        total += a;
    }
    // Pairs sort by stretch first, which both the median walk and the use of back() as the largest
    // depend on.
    std::sort(stretch.begin(), stretch.end());
    double seen = 0;
    float median = 0;
    // The median is weighted by surface, so many tiny faces cannot shift it. With (stretch, area)
    // pairs (1,1), (2,5), (3,2) the total is 8; the running sum goes 1, then 6, passes 4 and gives
    // 2.
    for (const auto& [s, a] : stretch)
        if ((seen += a) >= total / 2) {
            median = s;
            break;
        }
    ASSERT_GT(median, 0.f);
    EXPECT_LT(stretch.back().first, 2.5f * median) << "a face where one uv unit covers far more surface than elsewhere";

    double all3 = 0, allUv = 0;
    for (size_t i = 0; i < area3.size(); ++i) all3 += area3[i], allUv += areaUv[i];
    // Surface per unit of uv area over the whole pet. A part with surface 3 on uv area 0.1 has 30;
    // against a pet average of 20 its ratio is 1.5, which passes. A high ratio means few texels
    // for the size, a low one many.
    const double density = all3 / allUv;
    for (size_t i = 0; i < area3.size(); ++i) {
        const double ratio = (area3[i] / areaUv[i]) / density;
        EXPECT_GT(ratio, 0.5) << expected_.islands[i].name << " has many more texels than its size needs";
        EXPECT_LT(ratio, 2.0) << expected_.islands[i].name << " is painted with too few texels";
    }
}

// Every part is convex, so each face's normal (by its winding) points away from its part's middle.
TEST_P(PetFileTest, FacesAreWoundOutward) {
    // The average of all face corners of a part. Corners shared by several faces weigh more, but
    // for a convex part the point still falls within it, which is all the direction test needs.
    std::vector<Vec3> middle(expected_.islands.size(), Vec3(0.f));
    std::vector<int> count(expected_.islands.size(), 0);
    for (const Face& f : faces_)
        for (const Vec3& p : f.p) middle[f.island] += p, ++count[f.island];
    // The max keeps an island without faces from dividing by zero.
    for (size_t i = 0; i < middle.size(); ++i) middle[i] /= static_cast<float>(std::max(1, count[i]));
    int inward = 0;
    for (const Face& f : faces_) {
        const Vec3 n = glm::cross(f.p[1] - f.p[0], f.p[2] - f.p[0]);
        // A collapsed triangle has no direction to judge, and its zero dot product would count as
        // inward.
        if (glm::length(n) < 1e-8f) continue;
        const Vec3 centre = (f.p[0] + f.p[1] + f.p[2]) / 3.f;
        inward += glm::dot(n, centre - middle[f.island]) <= 0.f;
    }
    EXPECT_EQ(inward, 0);
    // The normals stored with the vertices agree with the winding.
    const auto tris = mesh_->allTriangles();
    int disagree = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 a = mesh_->vertices()[tris[t]], b = mesh_->vertices()[tris[t + 1]], c = mesh_->vertices()[tris[t + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-8f) continue;
        // Only the sign of the dot product matters, so the three normals are summed without
        // averaging or normalizing.
        const Vec3 stored = mesh_->normals()[tris[t]] + mesh_->normals()[tris[t + 1]] + mesh_->normals()[tris[t + 2]];
        disagree += glm::dot(n, stored) <= 0.f;
    }
    EXPECT_EQ(disagree, 0);
}

TEST_P(PetFileTest, StandsOnTheFloorAboutOneAndAHalfTall) {
    float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
    for (const Vec3& p : mesh_->vertices()) {
        low = std::min(low, p.y), high = std::max(high, p.y);
        left = std::min(left, p.x), right = std::max(right, p.x);
    }
    EXPECT_NEAR(low, 0.f, 0.02f);
    EXPECT_GT(high, 1.4f);
    EXPECT_LT(high, 1.95f);
    // The sum is zero when both sides reach equally far, as -0.6 and 0.6 do; the width itself is
    // not limited.
    EXPECT_NEAR(left + right, 0.f, 0.02f) << "not centred";
    // The face looks towards -z: the eyes are in front of the head's middle.
    int eyes = 0;
    for (const petart::PetIsland& is : expected_.islands)
        if (is.part == "Pupil") {
            ++eyes;
            // The centre comes from the tables, not from the loaded file; SetUp ties the two
            // together only by vertex and triangle counts.
            EXPECT_LT(is.centre.z, -0.2f);
        }
    EXPECT_EQ(eyes, 2);
}

INSTANTIATE_TEST_SUITE_P(Pets, PetFileTest, ::testing::ValuesIn(AllPets()),
                         [](const auto& info) { return PetObjectName(info.param.index); });

TEST(PetCatalogue, TwentyDifferentNamesThatNameFolders) {
    std::set<std::string> names;
    for (int i = 0; i < kPetCount; ++i) {
        const std::string name = PetObjectName(i);
        // Needed on its own, because all_of is true for an empty name.
        EXPECT_FALSE(name.empty());
        // Letters only: the name is a folder of the data folder on every system.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) << name;
        names.insert(name);
    }
    // The set drops repeats, so its size reaches kPetCount only if no two names are equal.
    EXPECT_EQ(names.size(), static_cast<size_t>(kPetCount));
    EXPECT_EQ(PetObjectName(-1), PetObjectName(0));
    EXPECT_EQ(PetObjectName(kPetCount), PetObjectName(0));
}

// A pasted row would give two pets of one look: every pair differs in its parts or its colour.
TEST(PetCatalogue, NoTwoPetsLookAlike) {
    for (int i = 0; i < kPetCount; ++i)
        for (int j = i + 1; j < kPetCount; ++j) {
            const petart::PetDesign& a = petart::PetDesignAt(i);
            const petart::PetDesign& b = petart::PetDesignAt(j);
            // Turned into sets so that the same parts listed in another order, or twice, still
            // count as the same look.
            auto features = [](const petart::PetDesign& d) { return std::set<petart::Feature>(d.features.begin(), d.features.end()); };
            // Only the body colour is compared; two pets with equal parts that differ just in
            // another colour fail the test.
            const bool sameColour = a.colours.body.r == b.colours.body.r && a.colours.body.g == b.colours.body.g && a.colours.body.b == b.colours.body.b;
            EXPECT_FALSE(features(a) == features(b) && sameColour) << a.name << " and " << b.name;
        }
}

class PetObjectTest : public vexa::testing::EngineTest {
protected:
    void SetUp() override { engine().CreateEmptyScene("Pets"); }
};

TEST_F(PetObjectTest, APetIsItsNameOverOnePaintedBody) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& pet = CreatePetModel(7, &holder.transform());
    EXPECT_EQ(pet.name(), PetObjectName(7));
    EXPECT_EQ(pet.transform().parent(), &holder.transform());
    Transform* body = pet.transform().Find("Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->gameObject().GetComponent<MeshFilter>(), nullptr);
    auto renderers = pet.GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u) << "one renderer over the whole pet";
    // Compares texture pointers, so the pet must carry the very texture DefaultSkin returns, not
    // an equal copy.
    EXPECT_EQ(renderers[0]->sharedMaterial()->mainTexture(), DefaultSkin(7));
    EXPECT_EQ(DefaultSkin(7)->width(), kSkinSize);
}

// The game re-skins the shown pet's material; another pet (or the next one made) keeps its own.
TEST_F(PetObjectTest, ReskinningOnePetLeavesTheOthersAlone) {
    auto renderer = [](GameObject& pet) { return pet.transform().Find("Body")->gameObject().GetComponent<MeshRenderer>(); };
    GameObject& first = CreatePetModel(2);
    GameObject& second = CreatePetModel(2);
    // Both pets have index 2 on purpose: even the same model must give each object its own
    // material, or the re-skinning below would show on both.
    ASSERT_NE(renderer(first)->sharedMaterial(), renderer(second)->sharedMaterial());
    renderer(first)->sharedMaterial()->SetMainTexture(Texture::Make(2, 2));
    EXPECT_EQ(renderer(second)->sharedMaterial()->mainTexture(), DefaultSkin(2));
    // A pet made after the change must also start with the default skin, which shows that the
    // re-skinning did not reach the model new pets are made from.
    EXPECT_EQ(renderer(CreatePetModel(2))->sharedMaterial()->mainTexture(), DefaultSkin(2));
}

TEST_F(PetObjectTest, AnIndexOutOfRangeGivesTheFirstPet) {
    // Both sides of the range are tried; kPetCount is the first index past the end.
    EXPECT_EQ(CreatePetModel(-3).name(), PetObjectName(0));
    EXPECT_EQ(CreatePetModel(kPetCount).name(), PetObjectName(0));
}

}  // namespace
}  // namespace pombo::pets
