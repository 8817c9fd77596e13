/*
 * Checks how a material stores named properties, how clones and renderer instances stay apart from
 * the material they came from, and how a registered effect turns a material into its final look.
 * The tests of materials alone run without an engine; those with mesh renderers use a fixture that
 * opens an empty scene for their objects. Two things are shared beyond a single test: the registry
 * of effects and the built-in default material. A test that registers an effect therefore takes it
 * out again.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

TEST(MaterialTest, PropertiesKeepTheirKindAndFallBack) {
    Material m("Custom/Thing", "thing");
    const TexturePtr texture = Texture::Make(2, 2, {}, "dots");
    m.SetFloat("_Level", 0.25f);
    m.SetInt("_Steps", 7);
    m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVector("_Wind", Vec4(1, 2, 3, 4));
    m.SetTexture("_Mask", texture);

    // Each name is put to every getter below, not just to the one matching its kind, so a row also
    // says what the wrong getters must answer.
    struct Lookup {
        const char* name;
        bool has;
        // -1 is the fallback handed to GetFloat. No property here holds that value, so it means
        // that the name has no number to give.
        float asFloat;
        Color asColor;
        bool hasTexture;
    };
    // An integer can be read as a float, so _Steps gives 7, while colours, vectors and textures
    // give the fallback. A colour asked of another kind comes back as clear, and a texture as
    // null.
    const Lookup cases[] = {
        {"_Level", true, 0.25f, Color::Clear(), false},
        {"_Steps", true, 7.f, Color::Clear(), false},
        {"_Tint", true, -1.f, Color(0.1f, 0.2f, 0.3f, 0.4f), false},
        {"_Wind", true, -1.f, Color::Clear(), false},
        {"_Mask", true, -1.f, Color::Clear(), true},
        {"_Missing", false, -1.f, Color::Clear(), false},
        {"_Color", true, -1.f, Color::White(), false},  // every material starts white
    };
    for (const Lookup& c : cases) {
        EXPECT_EQ(m.HasProperty(c.name), c.has) << c.name;
        EXPECT_FLOAT_EQ(m.GetFloat(c.name, -1.f), c.asFloat) << c.name;
        EXPECT_EQ(m.GetColor(c.name), c.asColor) << c.name;
        EXPECT_EQ(m.GetTexture(c.name) != nullptr, c.hasTexture) << c.name;
    }
    EXPECT_EQ(m.GetInt("_Steps"), 7);
    EXPECT_EQ(m.GetVector("_Wind"), Vec4(1, 2, 3, 4));
    // _Level exists but is a float, so the caller's fallback comes back, just as for an unknown
    // name.
    EXPECT_EQ(m.GetVector("_Level", Vec4(9)), Vec4(9));
    EXPECT_EQ(m.GetTexture("_Mask"), texture);

    // Setting another kind replaces the property.
    m.SetColor("_Level", Color::Red());
    EXPECT_FLOAT_EQ(m.GetFloat("_Level", -1.f), -1.f);
    EXPECT_EQ(m.GetColor("_Level"), Color::Red());
    // _Level has left this list by becoming a colour. _Steps is in it although it was set as an
    // integer.
    EXPECT_EQ(m.floatPropertyNames(), (std::vector<std::string>{"_Steps"}));
}

TEST(MaterialTest, ColorAndMainTextureAreNamedProperties) {
    Material m;
    EXPECT_EQ(m.shader(), Material::kDefaultShader);
    // The short setter and the named property are one value, tested in both directions: the colour
    // is set without a name and read by name, the texture is set by name and read through its
    // accessor.
    m.SetColor(Color::Blue());
    EXPECT_EQ(m.GetColor(Material::kColor), Color::Blue());
    const TexturePtr texture = Texture::Make(1, 1, {}, "main");
    m.SetTexture(Material::kMainTex, texture);
    EXPECT_EQ(m.mainTexture(), texture);
}

TEST(MaterialTest, CopiesAreIndependent) {
    const MaterialPtr original = Material::Make("Standard", "paint");
    original->SetFloat("_Level", 1.f);
    original->SetColor(Color::Green());
    // Everything changed on the clone from here on must be missing from the original: property,
    // colour, name and render queue.
    const MaterialPtr copy = original->Clone();
    copy->SetFloat("_Level", 2.f);
    copy->SetColor(Color::Red());
    copy->SetName("paint 2");
    copy->SetRenderQueue(Material::kQueueTransparent);
    EXPECT_FLOAT_EQ(original->GetFloat("_Level"), 1.f);
    EXPECT_EQ(original->color(), Color::Green());
    EXPECT_EQ(original->name(), "paint");
    EXPECT_EQ(original->renderQueue(), Material::kQueueGeometry);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Level"), 2.f);
}

class MaterialRendererTest : public testing::EngineTest {
protected:
    // The primitives made in these tests are game objects, and this gives them a scene to live in.
    void SetUp() override { engine().CreateEmptyScene("Materials"); }
};

TEST_F(MaterialRendererTest, RendererInstancesLeaveTheSharedMaterialAlone) {
    const MaterialPtr shared = Material::Make("Standard", "Wood");
    shared->SetColor(Color::Green());
    MeshRenderer& a = *CreatePrimitive(PrimitiveType::Cube, "a").GetComponent<MeshRenderer>();
    MeshRenderer& b = *CreatePrimitive(PrimitiveType::Cube, "b").GetComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // The first call to material() copies the shared material, adds \" (Instance)\" to the name
    // and makes the renderer hold the copy. Only then is the colour set, so b and the shared
    // material stay green.
    a.material().SetColor(Color::Red());
    EXPECT_EQ(a.material().name(), "Wood (Instance)");
    EXPECT_EQ(a.sharedMaterial()->color(), Color::Red());  // the renderer now holds its instance
    EXPECT_EQ(shared->color(), Color::Green());
    EXPECT_EQ(b.sharedMaterial(), shared);
    // Asking again gives the same instance, not another copy.
    Material* instance = &a.material();
    EXPECT_EQ(&a.material(), instance);

    // Editing the shared material shows on every renderer still holding it.
    shared->SetFloat("_Gloss", 0.5f);
    EXPECT_FLOAT_EQ(b.sharedMaterial()->GetFloat("_Gloss"), 0.5f);
    // The instance was copied before _Gloss was set, and later changes to the shared material do
    // not reach it.
    EXPECT_FALSE(a.material().HasProperty("_Gloss"));
    // The built-in default is never edited through a renderer.
    MeshRenderer& c = *CreatePrimitive(PrimitiveType::Quad, "c").GetComponent<MeshRenderer>();
    // c was given no material of its own, so the edit has to go to an instance and leave the
    // default white.
    c.material().SetColor(Color::Blue());
    EXPECT_EQ(Material::Default()->color(), Color::White());
}

TEST_F(MaterialRendererTest, DumpsMaterialNamesColoursTexturesAndFloats) {
    MeshRenderer& r = *CreatePrimitive(PrimitiveType::Sphere, "ball").GetComponent<MeshRenderer>();
    Material& m = r.material();
    m.SetName("Ball");
    m.SetColor(Color(1, 0, 0, 1));
    m.SetMainTexture(Texture::Make(4, 4, {}, "stripes"));
    m.SetFloat("_Fill", 0.75f);
    r.SetSortingOrder(3);
    nlohmann::json state;
    r.DumpState(state);
    ASSERT_EQ(state["materials"].size(), 1u);
    const auto& dumped = state["materials"][0];
    EXPECT_EQ(dumped["name"], "Ball");
    // Colours are dumped as hex in the order red, green, blue, alpha, so (1, 0, 0, 1) becomes ff,
    // 00, 00, ff.
    EXPECT_EQ(dumped["color"], "#ff0000ff");
    EXPECT_EQ(dumped["mainTexture"], "stripes");
    EXPECT_FLOAT_EQ(dumped["floats"]["_Fill"].get<float>(), 0.75f);
    // This is the name of the mesh, not that of the object, which is called ball.
    EXPECT_EQ(state["mesh"], "Sphere");
    EXPECT_EQ(state["sortingOrder"], 3);
}

TEST(MaterialEffectsTest, ShaderEffectsDecideTheLook) {
    const TexturePtr lava = Texture::Make(1, 1, {255, 80, 0, 255}, "lava");
    // The texture is captured by value, so the registered function holds its own pointer and does
    // not depend on this scope.
    MaterialEffects::Register("Test/Dissolve", [lava](const Material& m) {
        SurfaceLook look{m.color(), lava};
        // The material starts white with alpha 1, so an amount of 0.25 leaves 1 * (1 - 0.25) =
        // 0.75.
        look.color.a *= 1.f - m.GetFloat("_Amount");
        return look;
    });
    Material m("Test/Dissolve");
    m.SetFloat("_Amount", 0.25f);
    const SurfaceLook look = MaterialEffects::Resolve(m);
    EXPECT_FLOAT_EQ(look.color.a, 0.75f);
    EXPECT_EQ(look.texture, lava);

    // Without an effect: the material's own colour and texture.
    MaterialEffects::Unregister("Test/Dissolve");
    EXPECT_FALSE(MaterialEffects::Has("Test/Dissolve"));
    m.SetColor(Color::Blue());
    const SurfaceLook plain = MaterialEffects::Resolve(m);
    EXPECT_EQ(plain.color, Color::Blue());
    // No main texture was ever set on this material, so the texture seen before came from the
    // effect alone.
    EXPECT_EQ(plain.texture, nullptr);
}

}  // namespace
}  // namespace vexa
