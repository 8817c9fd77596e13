/*
 * Sets up an engine that can draw cameras without a window and reads back the analytics events
 * sent by the game. The constructor redirects the data folder, installs events, audio and
 * rendering, and hands the engine raw pointers to objects that the fixture owns. The destructor
 * detaches the painter and restores the headless flag. Tests then check the recorded events
 * through GameEvents and CountEvents.
 */
#pragma once
// An app engine for the marker maker: a settings store and data folders of its own, the pointer
// events, audio clocks, and a headless screen so that cameras draw into their textures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/settings_store.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"

namespace pombo::testing {

class MarkerAppTest : public AppTest {
protected:
    MarkerAppTest() {
        wasHeadless_ = vexa::Application::isHeadless();
        vexa::Application::SetHeadless(true);
        // The data path must be set before the store is made, because the store opens at
        // persistentDataPath().
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        store_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(store_.get());
        vexa::EventSystem::Install(engine());
        vexa::AudioSystem::Install(engine(), false);
        // Orientation comes first, since the painter takes its size from the screen on the next
        // line.
        vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
        painter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        auto& render = vexa::RenderSystem::Install(engine(), painter_.get());
        render.SetCanvasHooks(vexa::CollectCanvasDrawLists, vexa::DrawScreenCanvases);
        render.SetDrawScreenEveryFrame(false);
    }
    ~MarkerAppTest() override {
        // Members die before the AppTest base, so the render system must let go of `painter_`
        // here.
        if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
        vexa::Application::SetHeadless(wasHeadless_);
    }

    // The parameters of the "RezazaVezaz" events sent so far, oldest first.
    std::vector<std::string> GameEvents() {
        std::vector<std::string> out;
        for (const auto& e : analytics().sent())
            if (e.name == "RezazaVezaz")
                for (const auto& [key, value] : e.params) {
                    // A value other than true fails the test, yet its key is still listed.
                    EXPECT_TRUE(std::holds_alternative<bool>(value) && std::get<bool>(value)) << key;
                    out.push_back(key);
                }
        return out;
    }
    int CountEvents(const std::string& parameter) {
        int n = 0;
        for (const auto& p : GameEvents()) n += p == parameter;
        return n;
    }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
    std::unique_ptr<vexa::Painter> painter_;
    bool wasHeadless_ = false;
};

}  // namespace pombo::testing
