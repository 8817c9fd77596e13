// Temporary pets content until the bundled models arrive: a capsule body with a sphere head, plain
// coloured skins, a flat room and noisy printed pictures, all made in code.
#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "engine/core/application.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "pets/common/pet_models.h"

namespace pombo::pets {

using namespace vexa;

namespace {

// Falls back to 0 for a bad index instead of the nearest end: with a count of 5, both 7 and -1
// give 0, not 4 or 0 by side.
int Clamp(int index, int count) { return index >= 0 && index < count ? index : 0; }

// Expects an index that is not negative, which DefaultSkin ensures by clamping first. The modulo
// repeats the colours past the fifth, so index 6 takes entry 1.
Rgba8 SkinColor(int index) {
    static constexpr std::array<uint32_t, 5> kColors = {0xF7D9A8FF, 0xC8E6F5FF, 0xF5C6D8FF, 0xD6F0C2FF, 0xE8D8F5FF};
    return Rgba8::FromHex(kColors[static_cast<size_t>(index) % kColors.size()]);
}

// The body mesh: a capsule whose lower half is the torso and a sphere on top, merged as one mesh so
// that one "Body" carries the whole skin.
MeshPtr BodyMesh() {
    // Built on the first call and shared by every pet from then on, so an edit to this mesh would
    // show on all of them.
    static MeshPtr mesh = [] {
        MeshPtr torso = Primitives::Capsule(24, 6);
        MeshPtr head = Primitives::Sphere(24, 16);
        auto merged = std::make_shared<Mesh>();
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        std::vector<Vec2> uv;
        std::vector<int> indices;
        // Appends one part to the shared arrays. Normals are copied unscaled, which holds only
        // while each scale is equal on all three axes. Missing normals or UVs get a default so
        // that the arrays stay as long as the positions.
        auto add = [&](const Mesh& m, Vec3 scale, Vec3 offset, Vec2 uvScale, Vec2 uvOffset) {
            // Taken before the part's vertices go in: if the torso had 100 vertices, the head's
            // index 3 would become 103.
            const int base = static_cast<int>(positions.size());
            for (size_t i = 0; i < m.vertices().size(); ++i) {
                positions.push_back(m.vertices()[i] * scale + offset);
                normals.push_back(i < m.normals().size() ? m.normals()[i] : Vec3(0, 1, 0));
                const Vec2 t = i < m.uv().size() ? m.uv()[i] : Vec2(0, 0);
                uv.push_back(t * uvScale + uvOffset);
            }
            for (int index : m.allTriangles()) indices.push_back(base + index);
        };
        // The torso takes the lower half of the skin and the head the upper half, so neither
        // overlaps the other. A v of 0.5 lands at 0.25 on the torso and at 0.75 on the head.
        add(*torso, {0.5f, 0.5f, 0.5f}, {0, 0.5f, 0}, {1, 0.5f}, {0, 0});
        add(*head, {0.6f, 0.6f, 0.6f}, {0, 1.25f, 0}, {1, 0.5f}, {0, 0.5f});
        merged->SetVertices(std::move(positions));
        merged->SetNormals(std::move(normals));
        merged->SetUv(std::move(uv));
        merged->SetTriangles(std::move(indices));
        // Bounds come from the vertices, so this has to follow SetVertices.
        merged->RecalculateBounds();
        return merged;
    }();
    return mesh;
}

GameObject& MeshChild(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
    GameObject& go = GameObject::Create(name, parent);
    go.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace

std::string PetObjectName(int index) { return "Pet" + std::to_string(Clamp(index, kPetCount)); }

// Each call makes a new object and material, while the mesh and the default skin are shared.
// Giving one pet another texture leaves the rest alone, but painting into the default skin would
// change every pet using it.
GameObject& CreatePetModel(int index, Transform* parent) {
    index = Clamp(index, kPetCount);
    GameObject& pet = GameObject::Create(PetObjectName(index), parent);
    auto material = Material::Make(Material::kDefaultShader, "PetSkin" + std::to_string(index));
    material->SetMainTexture(DefaultSkin(index));
    GameObject& body = MeshChild("Body", &pet.transform(), BodyMesh(), material);
    // The half turn sits on the body, so the pet's root keeps its own rotation free for callers.
    body.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
    return pet;
}

TexturePtr DefaultSkin(int index) {
    static std::map<int, TexturePtr> skins;
    // Clamping before the lookup lets bad indices share entry 0 instead of adding entries of their
    // own.
    index = Clamp(index, kPetCount);
    // A new key starts as a null pointer, and the reference lets the line below fill the map entry
    // itself. There is no lock, so calls must not overlap across threads.
    TexturePtr& skin = skins[index];
    if (!skin) skin = Texture::Make(kSkinSize, kSkinSize, SkinColor(index), "PetDefaultSkin" + std::to_string(index));
    return skin;
}

GameObject& CreateRoom(Transform* parent) {
    GameObject& room = GameObject::Create("Room", parent);
    auto wallMat = Material::Make(Material::kDefaultShader, "RoomWall");
    // The room starts in scheme 0 for both wall and floor; the wall shows its scheme through a
    // texture, the floor through the material colour alone.
    wallMat->SetMainTexture(WallPicture(0));
    GameObject& wall = MeshChild("Wall", &room.transform(), Primitives::Quad(), wallMat);
    wall.transform().SetLocalPosition({0, 2.5f, 2.5f});
    wall.transform().SetLocalScale({9, 7, 1});
    wall.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
    auto floorMat = Material::Make(Material::kDefaultShader, "RoomFloor");
    floorMat->SetColor(FloorColor(0));
    GameObject& floor = MeshChild("Floor", &room.transform(), Primitives::Plane(1), floorMat);
    floor.transform().SetLocalScale({0.9f, 1, 0.6f});
    return room;
}

TexturePtr WallPicture(int scheme) {
    static std::map<int, TexturePtr> pictures;
    scheme = Clamp(scheme, kRoomSchemeCount);
    TexturePtr& picture = pictures[scheme];
    if (!picture) {
        // Raising kRoomSchemeCount without adding a colour here still compiles and leaves the new
        // entry zero.
        static constexpr std::array<uint32_t, kRoomSchemeCount> kWalls = {0xBFE3FFFF, 0xFFE2B8FF, 0xD9F2C9FF, 0xFFD1E3FF, 0xE3D6FFFF};
        picture = Texture::Make(64, 64, Rgba8::FromHex(kWalls[static_cast<size_t>(scheme)]), "RoomWall" + std::to_string(scheme));
    }
    return picture;
}

// Clamps as WallPicture does, so any index, even a bad one, yields a wall and floor of the same
// scheme.
Color FloorColor(int scheme) {
    static constexpr std::array<Color, kRoomSchemeCount> kFloors = {
        Color{0.55f, 0.75f, 0.95f, 1}, Color{0.95f, 0.75f, 0.45f, 1}, Color{0.6f, 0.85f, 0.5f, 1}, Color{0.95f, 0.6f, 0.7f, 1},
        Color{0.7f, 0.6f, 0.9f, 1}};
    return kFloors[static_cast<size_t>(Clamp(scheme, kRoomSchemeCount))];
}

TexturePtr TrackedPicture(int index) {
    static std::map<int, TexturePtr> pictures;
    index = Clamp(index, kTrackedPictureCount);
    TexturePtr& picture = pictures[index];
    if (!picture) {
        // The fixed seed, 1002 for index 2, gives each picture its own noise and repeats it on
        // every run of the same build.
        std::mt19937 random(static_cast<uint32_t>(1000 + index));
        std::uniform_int_distribution<int> byte(0, 255);
        // Gives 512 / 8 = 64 cells a side. The side must stay a multiple of the cell, or the
        // division would leave a strip unfilled.
        constexpr int kSide = 512, kCell = 8;
        picture = Texture::Make(kSide, kSide, {}, "TrackedPicture" + std::to_string(index));
        picture->Edit([&](std::span<Rgba8> pixels) {
            for (int cy = 0; cy < kSide / kCell; ++cy)
                for (int cx = 0; cx < kSide / kCell; ++cx) {
                    // Braces evaluate left to right, so the random bytes reach the channels in a
                    // fixed order.
                    const Rgba8 c{static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                  static_cast<uint8_t>(byte(random)), 255};
                    // Fills one cell with its colour: cx 1 and cy 2 cover x 8 to 15 and y 16 to
                    // 23, starting at pixel 16 * 512 + 8 = 8200.
                    for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
                        for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) pixels[static_cast<size_t>(y * kSide + x)] = c;
                }
        });
    }
    return picture;
}

std::string TrackedPictureName(int index) { return "TarjetaMascota" + std::to_string(Clamp(index, kTrackedPictureCount)); }

// Only composes the path; it does not create the folder or check that it exists.
std::string PetsContentDir() { return Application::persistentDataPath() + "/pets-content"; }

}  // namespace pombo::pets
