/*
 * Saves small models to a scratch folder, loads them back and checks what survives, then feeds the
 * glTF loader hand-written files. The hand-written ones matter because a mistake made the same way
 * in saving and loading would cancel out in a round trip. TwoNodeModel supplies the model for the
 * round trip, the refused picture and the instantiation, and the fixture gives each test an empty
 * folder. A file has to be written and closed before LoadModel opens it.
 */
#include "engine/render/model_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

class ModelFileTest : public testing::EngineTest {
protected:
    void SetUp() override {
        testing::EngineTest::SetUp();
        // The process id and the test name keep parallel runs out of each other's folders. Plain
        // testing:: is vexa::testing here, so googletest's own namespace needs the leading colons.
        dir_ = fs::temp_directory_path() / ("vexa_model_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run may have left files under the same name, and the round-trip test
        // would take them for freshly saved ones.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        testing::EngineTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on to load it. An existing file of that name is emptied first.
    void WriteFile(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name, std::ios::binary) << text; }

    fs::path dir_;
};

// The cross product of two edges, not normalised: its direction shows which way the winding faces.
// t is a position in the index list, so a second triangle would start at t = 3, not 1.
Vec3 FaceNormal(const Mesh& m, int t) {
    const auto& tri = m.triangles();
    const Vec3 a = m.vertices()[tri[t]], b = m.vertices()[tri[t + 1]], c = m.vertices()[tri[t + 2]];
    return glm::cross(b - a, c - a);
}

// A two-node model: a textured, posed cube under a plain group.
Model TwoNodeModel() {
    auto skin = Texture::Make(4, 2, Rgba8{10, 20, 30, 255}, "skin");
    // One odd pixel in a corner of a texture that isn't square shows up a flipped or mirrored
    // picture after loading.
    skin->SetPixel(3, 0, Rgba8{250, 0, 0, 255});
    auto material = Material::Make(Material::kDefaultShader, "Fur");
    material->SetColor(Color(0.5f, 0.25f, 1.f, 1.f));
    material->SetMainTexture(skin);
    Model model;
    // A parent is an index into nodes, with -1 for none, so Body's 0 means Pet.
    model.nodes.push_back({"Pet", -1, {0, 1, 0}, QuatIdentity(), {1, 1, 1}, nullptr, {}});
    model.nodes.push_back({"Body", 0, {0.5f, 0.25f, 2.f}, AngleAxis(30, {0, 1, 0.5f}), {1, 2, 1}, Primitives::Cube(), {material}});
    return model;
}

TEST_F(ModelFileTest, SavedModelLoadsBackTheSame) {
    const Model saved = TwoNodeModel();
    std::string error;
    ASSERT_TRUE(SaveModel(saved, Path("pet.gltf"), &error)) << error;
    EXPECT_TRUE(fs::exists(dir_ / "pet.bin"));
    EXPECT_TRUE(fs::exists(dir_ / "pet_skin.png"));

    auto loaded = LoadModel(Path("pet.gltf"), &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->nodes.size(), 2u);
    const ModelNode& body = loaded->nodes[1];
    EXPECT_EQ(body.name, "Body");
    EXPECT_EQ(body.parent, 0);
    EXPECT_NEAR(glm::distance(body.position, saved.nodes[1].position), 0.f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may come back as 1
    // or -1.
    EXPECT_NEAR(std::abs(glm::dot(body.rotation, saved.nodes[1].rotation)), 1.f, 1e-5f);
    EXPECT_NEAR(glm::distance(body.scale, saved.nodes[1].scale), 0.f, 1e-5f);

    const Mesh& a = *saved.nodes[1].mesh;
    ASSERT_TRUE(body.mesh);
    const Mesh& b = *body.mesh;
    ASSERT_EQ(b.vertexCount(), a.vertexCount());
    // Indices must match exactly. Loading reverses the winding of a right-handed file, so this
    // holds only if saving reverses it too.
    ASSERT_EQ(b.triangles(), a.triangles());
    for (int i = 0; i < a.vertexCount(); ++i) {
        EXPECT_NEAR(glm::distance(a.vertices()[i], b.vertices()[i]), 0.f, 1e-6f) << i;
        EXPECT_NEAR(glm::distance(a.normals()[i], b.normals()[i]), 0.f, 1e-6f) << i;
        EXPECT_NEAR(glm::distance(a.uv()[i], b.uv()[i]), 0.f, 1e-6f) << i;
    }

    ASSERT_EQ(body.materials.size(), 1u);
    const Material& m = *body.materials[0];
    EXPECT_EQ(m.name(), "Fur");
    EXPECT_FLOAT_EQ(m.color().g, 0.25f);
    ASSERT_TRUE(m.mainTexture());
    EXPECT_EQ(m.mainTexture()->width(), 4);
    EXPECT_EQ(m.mainTexture()->GetPixel(3, 0).r, 250);
    EXPECT_EQ(m.mainTexture()->GetPixel(0, 1).b, 30);
}

// A right-handed file: one triangle in front of a glTF viewer (z = +1), counter-clockwise towards +z,
// with v = 0 at its top corner. In the engine it must stand at z = -1 facing the default camera (-z).
TEST_F(ModelFileTest, RightHandedFileIsMirroredIntoTheEngine) {
    // Fifteen floats of 4 bytes: 36 bytes of positions, then 24 of uv, matching the two buffer
    // views below. The file has no indices and no normals, so the loader has to supply both.
    const float data[] = {0, 0, 1, 1, 0, 1, 0, 1, 1,  // positions
                          0, 1, 1, 1, 0, 0};           // uv: v down
    std::ofstream(dir_ / "tri.bin", std::ios::binary).write(reinterpret_cast<const char*>(data), sizeof(data));
    WriteFile("tri.gltf", R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
        "nodes":[{"name":"Tri","mesh":0,"translation":[0,0,3]}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1}}]}],
        "buffers":[{"uri":"tri.bin","byteLength":60}],
        "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":24}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,1],"max":[1,1,1]},
                     {"bufferView":1,"componentType":5126,"count":3,"type":"VEC2"}]})");
    std::string error;
    auto model = LoadModel(Path("tri.gltf"), &error);
    ASSERT_TRUE(model) << error;
    const ModelNode& node = model->nodes.at(0);
    EXPECT_FLOAT_EQ(node.position.z, -3.f);
    const Mesh& mesh = *node.mesh;
    for (const Vec3& v : mesh.vertices()) EXPECT_FLOAT_EQ(v.z, -1.f);
    // With z negated and nothing else changed, the edges are still (1,0,0) and (0,1,0), whose
    // cross product points to +z. A negative z therefore shows that the triangle's corner order
    // was reversed as well.
    EXPECT_LT(FaceNormal(mesh, 0).z, 0.f);    // faces the engine's viewer
    EXPECT_LT(mesh.normals()[0].z, 0.f);      // normals made from the file's winding agree
    EXPECT_FLOAT_EQ(mesh.uv()[0].y, 0.f);     // glTF's bottom (v = 1) is the engine's v = 0
    EXPECT_FLOAT_EQ(mesh.uv()[2].y, 1.f);
}

TEST_F(ModelFileTest, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text breaks one rule. The accessor case asks for three 12-byte positions, 36 bytes,
    // from a 12-byte buffer. In the cycle case nodes 0 and 1 are each other's child, which plain
    // recursion would follow without end.
    const Case cases[] = {
        {"not json", "{ this is not"},
        {"index past vertices", R"({"asset":{"version":"2.0"},"nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
            "buffers":[{"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAKAAAACwAAAAwAAAA=","byteLength":48}],
            "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":12}],
            "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[0,0,0]},
                         {"bufferView":1,"componentType":5125,"count":3,"type":"SCALAR"}]})"},
        {"accessor past its buffer", R"({"asset":{"version":"2.0"},"nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
            "buffers":[{"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAA","byteLength":12}],
            "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":12}],
            "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[0,0,0]}]})"},
        {"node cycle", R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"children":[1]},{"children":[0]}]})"},
    };
    for (const Case& c : cases) {
        WriteFile("broken.gltf", c.text);
        // A fresh string for each case, so a reason left by the one before can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(LoadModel(Path("broken.gltf"), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(LoadModel(Path("missing.gltf"), &error));
    EXPECT_EQ(LoadModelShared(Path("missing.gltf")), nullptr);
}

TEST_F(ModelFileTest, TexturesOutsideTheModelFolderAreNotRead) {
    fs::create_directories(dir_ / "inner");
    const auto secret = Texture::Make(2, 2, Rgba8{1, 2, 3, 255});
    // The picture really exists and was written as a PNG, so a null texture later can't be put
    // down to a missing file.
    ASSERT_TRUE(SavePng(*secret, Path("outside.png")));
    Model model = TwoNodeModel();
    ASSERT_TRUE(SaveModel(model, (dir_ / "inner" / "pet.gltf").string()));
    // Point the saved file's picture at a file one folder up.
    std::ifstream in(dir_ / "inner" / "pet.gltf");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto at = text.find("pet_skin.png");
    // replace throws if at is npos, so the test stops here if the saver names the picture
    // differently.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("pet_skin.png").size(), "../outside.png");
    std::ofstream(dir_ / "inner" / "pet.gltf") << text;

    auto loaded = LoadModel((dir_ / "inner" / "pet.gltf").string());
    ASSERT_TRUE(loaded);  // the model itself is fine, only its picture is refused
    EXPECT_EQ(loaded->nodes[1].materials.at(0)->mainTexture(), nullptr);
}

TEST_F(ModelFileTest, InstantiateBuildsTheNodeTree) {
    const Model model = TwoNodeModel();
    GameObject& root = InstantiateModel(model, "Pet03");
    EXPECT_EQ(root.name(), "Pet03");
    Transform* pet = root.transform().Find("Pet");
    ASSERT_NE(pet, nullptr);
    Transform* body = pet->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->localPosition(), model.nodes[1].position);
    auto* filter = body->gameObject().GetComponent<MeshFilter>();
    auto* renderer = body->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    EXPECT_EQ(filter->mesh(), model.nodes[1].mesh);
    // Editing one instance's material leaves the model's material alone.
    renderer->material().SetColor(Color::White());
    // White would make the green channel 1, so 0.25 shows that the renderer changed a material of
    // its own.
    EXPECT_FLOAT_EQ(model.nodes[1].materials[0]->color().g, 0.25f);
}

}  // namespace
}  // namespace vexa
