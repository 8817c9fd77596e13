#pragma once
// The pets game scene in a scene test, with a settings store and a data folder of its own, the hub as
// an empty stand-in, and the game's components at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/settings_store.h"
#include "pets/bath/pt_shower.h"
#include "pets/catalogue/pt_paint_canvas.h"
#include "pets/catalogue/pt_pet_texture.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/home/pt_ui_manager.h"
#include "pets/paint/pt_paint_ui.h"
#include "pets/paint/pt_painter.h"
#include "pets/scene/pets_scenes.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/scene_test.h"

namespace pombo::testing {

class PetsTest : public SceneTest {
protected:
    PetsTest() : SceneTest(20261225u) {
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(store_.get());
        auto& catalogue = engine().catalogue();
        catalogue.AddBuildScene("Intro", [](vexa::Scene&) {});
        catalogue.AddBuildScene("MenuScene", [](vexa::Scene&) { vexa::GameObject::Create("MenuStandIn"); });
        RegisterPetsScenes(catalogue);
        // The first-visit notice would cover the screen; its own test clears this.
        vexa::Prefs::SetInt("WasActiveInPets", 1);
    }

    // Opens the game scene and waits for its first pet (about 1 s).
    void OpenGame() {
        ASSERT_NE(engine().LoadSceneNow(scenes::kPetsGame), nullptr);
        Step();
        ASSERT_TRUE(StepUntil([&] { return manager().petTexture.get() != nullptr; }, 200));
        Step();
        if (Active("HideTutorials")) Tap("HideTutorials");
    }
    // Leaves the scene and opens it again, as coming back from the hub does.
    void Reopen() {
        ASSERT_NE(engine().LoadSceneNow("MenuScene"), nullptr);
        Step(3);
        OpenGame();
    }

    PT_PetsManager& manager() { return *PT_PetsManager::instance; }
    PT_UIManager& ui() { return *PT_UIManager::instance; }
    PT_Shower& shower() { return *PT_Shower::instance; }
    PT_PetTexture& pet() { return *manager().petTexture; }
    vexa::Texture& skin() { return *pet().paintCanvas->GetRenderTexturePaint(); }

    // The share of the skin's pixels that differ from the pet's default skin.
    double ChangedShare() {
        const vexa::TexturePtr base = pets::DefaultSkin(manager().actualIndex);
        const vexa::Texture& now = skin();
        size_t changed = 0;
        for (size_t i = 0; i < now.pixels().size(); ++i) changed += !(now.pixels()[i] == base->pixels()[i]);
        return static_cast<double>(changed) / static_cast<double>(now.pixels().size());
    }
    // A red stroke across the pet's body, painted straight into its canvas.
    void PaintAcross() {
        vexa::Brush brush(vexa::Color::Red(), 0.05f, 0.8f);
        for (float u = 0.1f; u < 0.9f; u += 0.02f) pet().paintCanvas->PaintUV({u, 0.3f}, brush);
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
};

}  // namespace pombo::testing
