// The nag components in a scene: the start-up rule, type filtering, the real-time countdown, the
// easter egg, taps to the link, bad pictures, the bounded redraw and the landscape variant's points.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/nag_overlay.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/settings_store.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/render/image_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/audio/audio_source.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "services/app_links.h"
#include "services/parental_gate.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_video.h"

namespace pombo {
namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder, settings store and empty scene. Pictures, videos and
// catalogues written by the helpers land in that scratch folder, where the managers look for them.
// Files must be in place before the frames in which a manager loads its lists.
class NagTest : public testing::AppTest {
protected:
    NagTest() {
        // The data path is global to the process, so the old one is kept for the destructor to put
        // back.
        savedData_ = vexa::Application::persistentDataPath();
        vexa::Application::SetDataPath((scratch_.path() / "data").string());
        // Built after SetDataPath, so the store is given the scratch folder and not the real one.
        settings_ = std::make_unique<vexa::SettingsStore>(vexa::Application::persistentDataPath());
        engine().SetSettings(settings_.get());
        engine().CreateEmptyScene("Nags");
    }
    ~NagTest() override {
        // The engine holds a raw pointer to settings_, a member of this derived class that would
        // be destroyed before the base's engine. Resetting the engine here ends it while the store
        // still exists.
        engine_.reset();
        vexa::Application::SetDataPath(savedData_);
    }

    // Returns the data folder's kind/orientation subfolder, such as IMAGES/vertical, creating it
    // if needed.
    fs::path Folder(const char* kind, const char* orientation) {
        fs::path folder = fs::path(vexa::Application::persistentDataPath()) / kind / orientation;
        fs::create_directories(folder);
        return folder;
    }
    void AddPicture(const char* orientation, const std::string& name) {
        // A real 64 by 32 PNG in one colour, so the manager's decoding succeeds.
        auto texture = vexa::Texture::Make(64, 32, {200, 80, 40, 255});
        ASSERT_TRUE(vexa::SavePng(*texture, (Folder("IMAGES", orientation) / name).string()));
    }
    // The catalogue sits beside the orientation folders, in the kind folder itself. Opening the
    // stream creates no folder, so call AddPicture or Folder first.
    void WriteCatalogue(const char* kind, const std::string& text) {
        std::ofstream(fs::path(vexa::Application::persistentDataPath()) / kind /
                      (std::string(kind) == "IMAGES" ? "images.json" : "videos.json"))
            << text;
    }
    // False also when the manager has no overlay object at all.
    bool Showing(const AdsManager& manager) const { return manager.adsGO && manager.adsGO->activeSelf(); }

    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> settings_;
    std::string savedData_;
};

TEST_F(NagTest, FirstSceneAfterLaunchShowsNoneAndTheNextShowsOneAfterHalfASecond) {
    AddPicture("vertical", "a.png");
    // Set by hand to stand for a fresh launch; the first overlay must use it up.
    vexa::Prefs::SetInt(AdsManager::kStartKey, 1);
    AdsManager& first = BuildNagOverlay(/*mostrarAlInicio=*/true);
    // Well past the half second a later scene needs, so a nag that was merely late would be
    // caught.
    StepSeconds(2);
    EXPECT_FALSE(Showing(first));
    EXPECT_EQ(vexa::Prefs::GetInt(AdsManager::kStartKey), 0) << "the launch mark is cleared";

    // Stands for the next scene: the mark is now 0, so the start-up nag is allowed.
    AdsManager& second = BuildNagOverlay(true);
    // Brackets the delay: nothing at 0.4 s, shown by 0.6 s.
    StepSeconds(0.4);
    EXPECT_FALSE(Showing(second));
    StepSeconds(0.2);
    EXPECT_TRUE(Showing(second));
    EXPECT_TRUE(second.nagSprite->gameObject().activeSelf());
    // With one picture in the folder the random choice can only be index 0.
    EXPECT_EQ(second.nagSprite->sprite, second.imageDataNag[0].sprait);
}

TEST_F(NagTest, OnlyTheScenesTypeIsLoaded) {
    for (const char* name : {"toy.png", "paint.png", "plain.png"}) AddPicture("vertical", name);
    // plain.png is left out on purpose: an unlisted picture counts as type "other".
    WriteCatalogue("IMAGES", R"({"toy.png":{"tipo":"juguete"},"paint.png":{"tipo":"pintura"}})");
    struct Case {
        const char* type;
        std::vector<std::string> loaded;
    };
    // "random" takes every picture whatever its type. The files were added as toy, paint, plain,
    // but the records are expected in name order.
    const Case cases[] = {
        {"juguete", {"toy.png"}},
        {"other", {"plain.png"}},
        {"random", {"paint.png", "plain.png", "toy.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto& go = vexa::GameObject::Create("Ads");
        auto& manager = go.AddComponent<AdsManager>();
        // Set before the first step, because loading filters by it.
        manager.type = c.type;
        Step(2);
        std::vector<std::string> loaded;
        for (const auto& record : manager.imageDataNag) loaded.push_back(record.name);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(manager.imagePathAvailable, !c.loaded.empty());
    }
}

TEST_F(NagTest, WithoutACatalogueEveryNagIsOtherWithTheProductsLink) {
    AddPicture("vertical", "a.png");
    auto& manager = vexa::GameObject::Create("Ads").AddComponent<AdsManager>();
    // The lone picture has no catalogue entry and so is "other"; asking for "juguete" leaves the
    // list empty.
    manager.type = "juguete";
    Step(2);
    EXPECT_TRUE(manager.imageDataNag.empty());
    EXPECT_EQ(manager.GetImageNagType("a.png"), "other");
    EXPECT_EQ(manager.GetImageNagURL("a.png"), AppLinks::current().productsUrl);
}

TEST_F(NagTest, CountdownRunsInRealTimeFromFiveToZeroThenShowsTheCloseButtons) {
    AddPicture("vertical", "a.png");
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    vexa::Time::SetTimeScale(0);  // a paused game: the countdown still runs
    manager.RandomNag();
    std::vector<std::string> shown;
    // At most 70 frames of 0.1 s, or 7 s, so a countdown that never ends fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 70 && !manager.closeSpriteButton->activeSelf(); ++frame) {
        Step(1, 0.1);
        const std::string& text = manager.imageCloseTimingTxt->text;
        // Keeps a text only when it changes. Each number stays up for several frames, yet is
        // listed once.
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        EXPECT_EQ(manager.videoCloseTimingTxt->text, text);
    }
    const std::vector<std::string> expected = {"Puedes cerrar esto en: 5", "Puedes cerrar esto en: 4",
                                               "Puedes cerrar esto en: 3", "Puedes cerrar esto en: 2",
                                               "Puedes cerrar esto en: 1", "Puedes cerrar esto en: 0"};
    // Comparing the whole list checks the order too, and that no number is skipped, including the
    // final 0.
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(manager.closeSpriteButton->activeSelf());
    EXPECT_TRUE(manager.closeVideoButton->activeSelf());
    // The timer can pass five seconds by up to one 0.1 s frame, hence a tolerance just above that.
    EXPECT_NEAR(manager.addtimer, 5.0f, 0.11f);
    EXPECT_EQ(manager.imageCloseTimingTxt->text, "");

    // Closing must also reset the timer and hide the button, or the next nag could be closed
    // without a wait.
    manager.CloseAdd();
    EXPECT_FALSE(Showing(manager));
    EXPECT_FALSE(manager.closeSpriteButton->activeSelf());
    EXPECT_EQ(manager.addtimer, 0.f);
}

TEST_F(NagTest, EasterEggTurnsEveryNagOff) {
    AddPicture("vertical", "a.png");
    vexa::Prefs::SetInt("EASTER_EGG_ADS", 1);
    // Asks for a nag at start-up and every second; with the direct RandomNag below, all three ways
    // of showing one are tried.
    AdsManager& manager = BuildNagOverlay(true, /*mostrarCadaXtiempo=*/true, /*tiempoParaMostrar=*/1.f);
    StepSeconds(5);
    manager.RandomNag();
    Step(2);
    EXPECT_FALSE(Showing(manager));
}

TEST_F(NagTest, PeriodicNagsComeEachPeriod) {
    AddPicture("vertical", "a.png");
    AdsManager& manager = BuildNagOverlay(false, true, 2.f);
    // With a period of 2 s, nothing is up at 1.5 s and a nag is up by 2.5 s.
    StepSeconds(1.5);
    EXPECT_FALSE(Showing(manager));
    StepSeconds(1.0);
    EXPECT_TRUE(Showing(manager));
}

TEST_F(NagTest, TapAsksAGrownUpBeforeTheLinkLeavesTheApp) {
    AddPicture("vertical", "a.png");
    WriteCatalogue("IMAGES", R"({"a.png":{"URL":"https://tintoya.example/a"}})");
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    manager.RandomNag();
    // The tap hides the nag straight away, before the grown-up has answered.
    manager.PressImageNag();
    EXPECT_FALSE(Showing(manager));
    ASSERT_NE(ParentalGate::Find(), nullptr);
    EXPECT_EQ(ParentalGate::Find()->url(), "https://tintoya.example/a");
    // Nothing may reach the device while the card waits; only Pass below releases the link.
    EXPECT_TRUE(vexa::Device::state().openedUrls.empty());
    ParentalGate::Find()->Pass();
    EXPECT_EQ(vexa::Device::state().openedUrls, std::vector<std::string>{"https://tintoya.example/a"});
}

TEST_F(NagTest, TapOpensTheNagsLinkAtOnceAndOnlyWebLinks) {
    // With the gate off, OpenLink acts within the tap itself, so results can be checked without a
    // card.
    ParentalGate::SetEnabled(false);
    AddPicture("vertical", "a.png");
    AddPicture("vertical", "b.png");
    WriteCatalogue("IMAGES", R"({"a.png":{"URL":"https://tintoya.example/a"},"b.png":{"URL":"file:///etc/passwd"}})");
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    for (int index : {0, 1}) {
        manager.RandomNag();
        // Overrides the random choice so that both links are tried, the web one and then the file
        // one.
        manager.randomImgSelected = index;
        manager.PressImageNag();  // before the close button shows
        EXPECT_FALSE(Showing(manager));
    }
    // Both nags close, but only the web link is recorded as opened; the file link leaves an error
    // in the log instead.
    EXPECT_EQ(vexa::Device::state().openedUrls, std::vector<std::string>{"https://tintoya.example/a"});
    EXPECT_TRUE(vexa::Log::Contains("file:///etc/passwd", vexa::LogLevel::Error));
}

TEST_F(NagTest, PictureThatDoesNotDecodeIsSkippedWithALogLine) {
    AddPicture("vertical", "good.png");
    // The name ends in .png but the content is text, so the file is found and then fails to
    // decode.
    std::ofstream(Folder("IMAGES", "vertical") / "broken.png") << "not a picture";
    auto& manager = vexa::GameObject::Create("Ads").AddComponent<AdsManager>();
    Step(2);
    // One bad file must not stop the good one from loading.
    ASSERT_EQ(manager.imageDataNag.size(), 1u);
    EXPECT_EQ(manager.imageDataNag[0].name, "good.png");
    EXPECT_TRUE(vexa::Log::Contains("nag picture broken.png skipped", vexa::LogLevel::Warning));
}

TEST_F(NagTest, SmallDeviceWithOnlyVideosGivesUpAfterAFewRedraws) {
    std::ofstream(Folder("VIDEOS", "vertical") / "v.mp4") << "whatever";
    // These two values describe a device that is too old and too small for videos.
    vexa::Device::state().osLevel = 19;
    vexa::Device::state().systemMemoryMB = 512;
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    // The video still counts as available, so RandomNag has something to draw that this device
    // cannot play. The redraws must therefore be bounded, or the call would never return.
    ASSERT_TRUE(manager.videoPathAvailable);
    manager.RandomNag();
    EXPECT_FALSE(Showing(manager));
    EXPECT_TRUE(vexa::Log::Contains("this device plays no videos"));
}

TEST_F(NagTest, NothingToShowIsLogged) {
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    // With no files at all the call must end in an error line, not in an index into an empty list.
    manager.RandomNag();
    EXPECT_TRUE(vexa::Log::Contains("No hay nada para mostrar", vexa::LogLevel::Error));
}

TEST_F(NagTest, LandscapeVariantStartsNothingAndShowsItsImageAfterItsDelay) {
    AddPicture("horizontal", "h.png");
    AddPicture("vertical", "v.png");
    TL_AdsManager& manager = BuildLandscapeNagOverlay();
    // Both triggers are switched on to show that this variant ignores them.
    manager.mostrarAlInicio = true;
    manager.mostrarCadaXtiempo = true;
    manager.tiempoParaMostrar = 1.f;
    StepSeconds(3);
    EXPECT_TRUE(manager.imageDataNag.empty()) << "loading is not started by the scene";
    EXPECT_FALSE(manager.adsGO->activeSelf()) << "the periodic timer only resets";
    EXPECT_EQ(manager.showRandom, 3);

    // Loading has to be asked for here, and it takes only the horizontal folder: h.png is listed,
    // v.png is not.
    manager.LoadAll();
    ASSERT_EQ(manager.imageDataNag.size(), 1u);
    EXPECT_EQ(manager.imageDataNag[0].name, "h.png");
    // Replaces the 3 checked above, so the log line and the choice of an image are predictable.
    manager.showRandom = 1;
    manager.RandomNag();
    EXPECT_TRUE(vexa::Log::Contains("Quiere mostrar random nag: 1"));
    // The overlay comes up at once while its picture waits about a second: still hidden at 0.9 s,
    // visible by 1.1 s.
    EXPECT_TRUE(manager.adsGO->activeSelf());
    EXPECT_FALSE(manager.nagSprite->gameObject().activeSelf());
    StepSeconds(0.9);
    EXPECT_FALSE(manager.nagSprite->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(manager.nagSprite->gameObject().activeSelf());
}

TEST_F(NagTest, VideoNagPlaysFromTheDataFolderThroughOnePlayerAndOneSoundSource) {
    std::string error;
    const auto folder = Folder("VIDEOS", "vertical");
    for (const char* name : {"a.mp4", "b.mp4"})
        ASSERT_TRUE(vexa::testing::WriteTestVideo((folder / name).string(), {.frames = 20, .fps = 10, .audio = true}, &error)) << error;
    // Installed before the overlay is built, so the engine can play videos when the nag asks for
    // one.
    vexa::VideoSystem::Install(engine());
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    ASSERT_EQ(manager.videoDataNag.size(), 2u);
    // Three rounds over two clips mean at least one clip is played again, which exercises reuse of
    // the player after CloseAdd.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        manager.RandomNag();
        ASSERT_TRUE(StepUntil([&] {
            // Waiting for the decoder keeps the stepped frames from running ahead of it. The
            // player may not exist yet in the first frames.
            if (manager.videoPlayer) manager.videoPlayer->WaitForDecoder();
            return manager.startAdd && Showing(manager);
        })) << "the video was never prepared";
        ASSERT_TRUE(manager.videoPlayer);
        EXPECT_TRUE(manager.videoPlayer->isPlaying());
        EXPECT_TRUE(Showing(manager));
        EXPECT_TRUE(manager.videoImage->gameObject().activeSelf());
        // The picture on screen must be the player's own texture, not one left from an earlier
        // round.
        EXPECT_EQ(manager.videoImage->texture, manager.videoPlayer->texture());
        EXPECT_EQ(manager.videoPlayer->GetTargetAudioSource(0), manager.audioSource.get());
        manager.CloseAdd();
        EXPECT_FALSE(manager.videoPlayer->isPlaying());
        EXPECT_FALSE(Showing(manager));
    }
    // A player or sound source added per nag would show up here as more than one.
    EXPECT_EQ(manager.gameObject().GetComponents<vexa::VideoPlayer>().size(), 1u);
    EXPECT_EQ(manager.gameObject().GetComponents<vexa::AudioSource>().size(), 1u);
}

TEST_F(NagTest, VideoThatDoesNotDecodeIsSkippedWithALogLine) {
    std::ofstream(Folder("VIDEOS", "vertical") / "broken.mp4") << "not a video at all";
    vexa::VideoSystem::Install(engine());
    AdsManager& manager = BuildNagOverlay(false);
    Step(2);
    manager.RandomNag();
    // Sixty frames give the failed decoding time to be noticed and reported.
    for (int i = 0; i < 60; ++i) {
        if (manager.videoPlayer) manager.videoPlayer->WaitForDecoder();
        Step();
    }
    EXPECT_FALSE(Showing(manager));
    // The nag must not count as started, or it would wait on a video that never comes.
    EXPECT_FALSE(manager.startAdd);
    EXPECT_TRUE(vexa::Log::Contains("nag video", vexa::LogLevel::Warning));
}

TEST_F(NagTest, SampleNagsInstallAndLoad) {
    // Runs the sample installer on this test's data folder, so the real sample files go through
    // the real loaders.
    const std::string command = std::string(POMBO_SAMPLE_NAGS) + " " + vexa::Application::persistentDataPath() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto& portrait = vexa::GameObject::Create("Ads").AddComponent<AdsManager>();
    auto& landscape = vexa::GameObject::Create("TLAds").AddComponent<TL_AdsManager>();
    Step(2);
    // The landscape manager does not load by itself, unlike the portrait one, which did so during
    // the steps.
    landscape.LoadAll();
    EXPECT_EQ(portrait.imageDataNag.size(), 2u);
    EXPECT_EQ(portrait.videoDataNag.size(), 1u);
    EXPECT_EQ(landscape.imageDataNag.size(), 1u);
    EXPECT_EQ(landscape.videoDataNag.size(), 1u);
    EXPECT_EQ(portrait.GetImageNagType("nag_slime.png"), "experimento");
    EXPECT_EQ(portrait.GetVideoNagURL("nag_colores.mp4"), AppLinks::Defaults().productsUrl);
}

}  // namespace
}  // namespace pombo
