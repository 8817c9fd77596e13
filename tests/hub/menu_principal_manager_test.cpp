/*
 * Drives the whole menu scene against a local HTTP server. A test puts a catalogue and pictures on
 * the server, opens the menu, lets its requests and start loader finish, then reads the result
 * from scene objects, the log, analytics events and opened URLs. AppLinks ties the two sides
 * together: its asset base must point at the server before the menu opens. The second half runs
 * the link buttons through the parental gate, where the event is sent at the tap and the link
 * opens after a long hold.
 */
#include "hub/menu_principal_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/device/device.h"
#include "engine/render/image_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "hub/hub_scenes.h"
#include "services/app_links.h"
#include "services/parental_gate.h"
#include "tests/engine/net/net_test_support.h"
#include "tests/support/app_fixture.h"
#include "tests/support/scene_test.h"

namespace pombo {
namespace {

using nlohmann::json;

// A catalogue server: routes by path, remembers which paths were asked for.
class CatalogueServer {
public:
    // The handler runs on the HTTP library's threads while the test thread calls Put and asked, so
    // the lock guards both containers.
    CatalogueServer()
        : server_([this](httplib::Server& s, vexa::nettest::LoopbackServer&) {
              s.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard<std::mutex> lock(mutex_);
                  // Noted before the lookup, so requests that end in 404 are listed too.
                  asked_.push_back(req.path);
                  auto it = files_.find(req.path);
                  if (it == files_.end()) {
                      res.status = 404;
                      return;
                  }
                  // The pair holds type then body, while set_content takes the body first.
                  res.set_content(it->second.second, it->second.first);
              });
          }) {}
    void Put(const std::string& path, std::string body, std::string type) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second Put on the same path replaces the first. Tests use this to swap a small picture
        // for a big one, or to serve a new catalogue in each round of a loop.
        files_[path] = {std::move(type), std::move(body)};
    }
    // Returns a copy, so a test can search the list while requests are still coming in.
    std::vector<std::string> asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }
    std::string base() const { return server_.Url(""); }

private:
    std::mutex mutex_;
    std::map<std::string, std::pair<std::string, std::string>> files_;
    std::vector<std::string> asked_;
    // Must stay the last member: it is built after the mutex and containers its handler uses, and
    // destroyed before them.
    vexa::nettest::LoopbackServer server_;
};

// An 8 x 8 picture whose red channel is r, so pictures served for different entries differ.
std::string Png(uint8_t r) {
    auto tex = vexa::Texture::Make(8, 8, {r, 10, 10, 255});
    auto bytes = vexa::EncodePng(*tex);
    return std::string(bytes.begin(), bytes.end());
}

// The JSON library reads a list of pairs that each start with a string as an object, so this gives
// an object with three keys.
json Entry(const std::string& name, bool status, const std::string& url) { return {{"name", name}, {"status", status}, {"url", url}}; }

class MenuTest : public testing::AppTest {
protected:
    // The server is a member and already exists here, so its address can be put into the links
    // before a scene is loaded.
    void SetUp() override {
        store_ = std::make_unique<vexa::SettingsStore>(scratch_.path().string());
        engine().SetSettings(store_.get());
        vexa::EventSystem::Install(engine());
        vexa::AudioSystem::Install(engine(), false);
        RegisterHubScenes(engine().catalogue());
        RegisterGameStandIns(engine().catalogue());
        AppLinks links = AppLinks::Defaults();
        links.assetBaseUrl = server_.base();
        AppLinks::SetCurrent(links);
    }
    // The current links are static state that would otherwise carry this test's server address
    // into the next test.
    void TearDown() override { AppLinks::SetCurrent(AppLinks::Defaults()); }

    // Pictures are served for disabled entries too, because the menu asks for them as well. A test
    // that wants a special picture calls Put after this, or it would be overwritten.
    void ServeCatalogue(const json& catalogue, bool pictures = true) {
        server_.Put("/app_assets/Pombo_Remake_2022/JsonData/infoPombo.json", catalogue.dump(), "application/json");
        if (!pictures) return;
        // The index goes into the red channel: slide 3 gets 30 here, and tile 2 below gets 102.
        for (size_t i = 0; i < catalogue.value("listbanners", json::array()).size(); ++i)
            server_.Put(CataloguePaths::SlideImage(static_cast<int>(i)), Png(static_cast<uint8_t>(i * 10)), "image/png");
        for (size_t i = 0; i < catalogue.value("games", json::array()).size(); ++i)
            server_.Put(CataloguePaths::TileImage(static_cast<int>(i), false), Png(static_cast<uint8_t>(100 + i)), "image/png");
    }
    // The default version matches the build, so the update popup stays away unless a test passes
    // another one.
    static json Catalogue(json banners, json games, std::string version = POMBO_VERSION) {
        return {{"androidversion", version}, {"iosversion", version}, {"listbanners", banners}, {"games", games}};
    }

    // Loads the menu and runs until its catalogue sequence has ended (the loader's 7 s included).
    MenuPrincipalManager& OpenMenu(double seconds = 8.0) {
        // The returned manager belongs to the loaded scene, so the reference must not be used once
        // a game has replaced the menu.
        engine().LoadSceneNow("MenuScene");
        auto* manager = vexa::GameObject::Find("MenuPrincipalManager")->GetComponent<MenuPrincipalManager>();
        Step(5);  // analytics starts, then the catalogue is asked for
        EXPECT_TRUE(Settle());
        StepSeconds(seconds);
        return *manager;
    }
    int CountNamed(const std::string& prefix) {
        int n = 0;
        for (auto* s : engine().loadedScenes())
            for (auto* root : s->GetRootGameObjects())
                root->VisitTree([&](const vexa::GameObject& g) {
                    // rfind from position 0 can match only at the start, so "OnGameClick(" counts
                    // "OnGameClick(Chemistry)" but not a name that has it further in.
                    if (g.name().rfind(prefix, 0) == 0) ++n;
                    // True keeps the walk going into the rest of the tree.
                    return true;
                });
        return n;
    }
    // Parameters are variants of several types; turning them into JSON lets a test compare them
    // with plain literals. The order of sending is kept, so back() is the newest event.
    std::vector<json> Events() {
        std::vector<json> out;
        for (const auto& e : analytics().sent()) {
            json params = json::object();
            for (const auto& [k, v] : e.params) std::visit([&](auto&& x) { params[k] = x; }, v);
            out.push_back({{"name", e.name}, {"params", params}});
        }
        return out;
    }
    // False does not tell a missing object from one that Find passes over.
    bool Active(const char* name) { return vexa::GameObject::Find(name) != nullptr; }
    void Tap(const char* name) { testing::TapObject(*this, name); }

    // Destroyed in reverse order: the server first, then the store, and its directory last.
    vexa::nettest::ScratchDir scratch_;
    std::unique_ptr<vexa::SettingsStore> store_;
    CatalogueServer server_;
};

// Three disabled slides stand before the one enabled slide, so a menu that numbered just the
// enabled ones would ask for slide 0 and fail here.
TEST_F(MenuTest, BuildsEnabledSlidesAndTilesButDownloadsEveryPicture) {
    ServeCatalogue(Catalogue({Entry("Uno", false, "https://a.example/1"), Entry("Dos", false, "https://a.example/2"),
                              Entry("Tres", false, "https://a.example/3"), Entry("Cuatro", true, "https://a.example/4")},
                             {Entry("Quimica", true, "Chemistry"), Entry("Oculto", false, "VIRA"), Entry("Marcadores", true, "RezazaVezaz")}));
    auto& menu = OpenMenu();
    EXPECT_EQ(CountNamed("OnPublishClick("), 1);
    EXPECT_TRUE(Active("OnPublishClick(Cuatro)"));
    EXPECT_EQ(CountNamed("Pager("), 1);
    EXPECT_EQ(CountNamed("OnGameClick("), 2);
    EXPECT_TRUE(Active("OnGameClick(Chemistry)"));
    EXPECT_TRUE(Active("OnGameClick(RezazaVezaz)"));
    EXPECT_FALSE(Active("bannerDefault"));
    // The fourth slide is always slide_3, and disabled entries are still downloaded.
    auto asked = server_.asked();
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(std::find(asked.begin(), asked.end(), CataloguePaths::SlideImage(i)), asked.end()) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(std::find(asked.begin(), asked.end(), CataloguePaths::TileImage(i, false)), asked.end()) << i;
    // There is one slot per catalogue entry, enabled or not, so index 3 is still the fourth slide.
    ASSERT_EQ(menu.imgToShowSlider.size(), 4u);
    ASSERT_TRUE(menu.imgToShowSlider[3]);
    EXPECT_EQ(menu.imgToShowSlider[3]->name(), "slide_3.jpg");
    auto* page = vexa::GameObject::Find("OnPublishClick(Cuatro)")->GetComponentInChildren<vexa::RawImage>();
    EXPECT_EQ(page->texture, menu.imgToShowSlider[3]);
    // Disabled games keep their place in this list as well: VIRA has no tile but stays at index 1.
    EXPECT_EQ(menu.nameOfGameOpen, (std::vector<std::string>{"Chemistry", "VIRA", "RezazaVezaz"}));
}

TEST_F(MenuTest, NothingEnabledOrEmptyListsShowTheFallbackBanner) {
    struct Case {
        json banners, games;
    } cases[] = {{json::array({Entry("Uno", false, "https://a.example")}), json::array({Entry("G", false, "VIRA")})},
                 {json::array(), json::array()}};
    for (const auto& c : cases) {
        ServeCatalogue(Catalogue(c.banners, c.games, "0.1"));
        OpenMenu();
        EXPECT_TRUE(Active("bannerDefault"));
        EXPECT_EQ(CountNamed("OnGameClick("), 0);
        EXPECT_TRUE(vexa::Log::Contains("Debe de descargar la nueva version Android"));  // the check still runs
        // Without this the second round could pass on the first round's message.
        vexa::Log::Clear();
    }
}

// The check is equality, not order: the higher 9.9.9 brings the popup just as an empty version
// does.
TEST_F(MenuTest, VersionMustMatchExactly) {
    struct Case {
        std::string remote;
        bool popup;
    } cases[] = {{POMBO_VERSION, false}, {"1.0", true}, {"9.9.9", true}, {"", true}};
    for (const auto& c : cases) {
        // Flushed before counting, so that events left from the previous round are not taken for
        // this round's.
        analytics().Flush();
        size_t before = analytics().sent().size();
        ServeCatalogue(Catalogue(json::array(), json::array(), c.remote));
        OpenMenu();
        EXPECT_EQ(Active("popUpCheckIVersion"), c.popup) << c.remote;
        bool sent = false;
        // Looks at this round's events alone, by parameter key, since the popup reports itself
        // under that name.
        for (size_t i = before; i < analytics().sent().size(); ++i)
            sent |= analytics().sent()[i].params.count("OpenPopUpActualizarVersion") > 0;
        EXPECT_EQ(sent, c.popup) << c.remote;
    }
}

TEST_F(MenuTest, BadCataloguesBuildNothing) {
    struct Case {
        const char* name;
        std::string body;  // empty: nothing served (404)
        bool errorLogged;
    } cases[] = {
        {"Missing", "", false},
        {"NotJson", "{ this is not json", true},
        {"NoBanners", R"({"androidversion":"1","games":[]})", true},
        {"GamesNotAList", R"({"androidversion":"1","listbanners":[],"games":{}})", true},
        {"NulThenGarbage", std::string(R"({"androidversion":"1","listbanners":[],"games":[]})") + std::string(1, '\0') + "garbage", true},
    };
    for (const auto& c : cases) {
        // A new server for each case starts with no files, so Missing really gets a 404 and no
        // earlier catalogue can answer for it.
        CatalogueServer fresh;
        AppLinks links = AppLinks::current();
        links.assetBaseUrl = fresh.base();
        AppLinks::SetCurrent(links);
        if (!c.body.empty()) fresh.Put("/app_assets/Pombo_Remake_2022/JsonData/infoPombo.json", c.body, "application/json");
        vexa::Log::Clear();
        OpenMenu();
        EXPECT_EQ(CountNamed("OnPublishClick("), 0) << c.name;
        EXPECT_EQ(CountNamed("OnGameClick("), 0) << c.name;
        // An unreadable catalogue differs from an empty one: empty lists bring the fallback
        // banner, while here neither the banner nor the version popup appears.
        EXPECT_FALSE(Active("bannerDefault")) << c.name;
        EXPECT_FALSE(Active("popUpCheckIVersion")) << c.name;
        // A failed download is logged as its HTTP status and not as a reading error, so the two
        // causes can be told apart in the log.
        EXPECT_EQ(vexa::Log::Contains("the catalogue cannot be read", vexa::LogLevel::Error), c.errorLogged) << c.name;
        if (!c.errorLogged) EXPECT_TRUE(vexa::Log::Contains("HTTP 404")) << c.name;
    }
}

// Names and links come from the server. A raw line break in one would let it start what looks like
// a separate log entry, so the log has to show it escaped.
TEST_F(MenuTest, CatalogueTextCannotForgeALogLine) {
    ServeCatalogue(Catalogue(json::array({Entry("Uno\nerror: the store is damaged", true, "https://a.example/\nerror: x")}),
                             json::array({Entry("Quimica\r\nerror: y", true, "Chemistry")})));
    OpenMenu();
    // The object's name keeps the real line break; just the logged text is escaped.
    Tap("OnPublishClick(Uno\nerror: the store is damaged)");
    for (const auto& e : vexa::Log::Entries()) {
        EXPECT_EQ(e.text.find('\n'), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find('\r'), std::string::npos) << e.text;
    }
    // The doubled backslash in this literal means the two characters backslash and n in the log.
    EXPECT_TRUE(vexa::Log::ContainsAny("Uno\\nerror: the store is damaged"));
    // The gate is never held in this test, so the refusal is logged at the tap itself.
    EXPECT_TRUE(vexa::Log::Contains("refused to open the link 'https://a.example/\\nerror: x'", vexa::LogLevel::Error));
}

// One flat colour compresses well, so the download stays small however many pixels the decoded
// picture has.
std::string BigPng(int w, int h) {
    auto tex = vexa::Texture::Make(w, h, {200, 30, 30, 255});
    auto bytes = vexa::EncodePng(*tex, 1);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(MenuTest, OnlyShownPicturesAreKeptAndNoneIsBiggerThanItIsShown) {
    ServeCatalogue(Catalogue({Entry("Oculto", false, "https://a.example/1"), Entry("Visible", true, "https://a.example/2")},
                             {Entry("Quimica", true, "Chemistry"), Entry("Oculto", false, "VIRA")}));
    // Replaces the 8 x 8 pictures that ServeCatalogue has just put on these paths.
    server_.Put(CataloguePaths::SlideImage(1), BigPng(2400, 1200), "image/png");
    server_.Put(CataloguePaths::TileImage(0, false), BigPng(1200, 1200), "image/png");
    auto& menu = OpenMenu();
    auto asked = server_.asked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), CataloguePaths::SlideImage(0)), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), CataloguePaths::TileImage(1, false)), asked.end());
    ASSERT_EQ(menu.imgToShowSlider.size(), 2u);
    // The disabled entries were downloaded, as checked above, but their pictures are not kept and
    // their slots stay empty.
    EXPECT_FALSE(menu.imgToShowSlider[0]);
    EXPECT_FALSE(menu.imgToShowGames[1]);
    const auto& slide = menu.imgToShowSlider[1];
    const auto& tile = menu.imgToShowGames[0];
    ASSERT_TRUE(slide);
    ASSERT_TRUE(tile);
    EXPECT_LE(slide->width(), vexa::Screen::width());
    EXPECT_LE(slide->height(), vexa::Screen::height());
    // 2400 x 1200 is 2:1; the tolerance leaves room for rounding to whole pixels when it is scaled
    // down.
    EXPECT_NEAR(static_cast<double>(slide->width()) / slide->height(), 2.0, 0.02);  // the shape is kept
    EXPECT_LT(tile->width(), 1200);
    EXPECT_EQ(tile->width(), tile->height());
    EXPECT_EQ(slide->name(), "slide_1.jpg");
    EXPECT_EQ(vexa::GameObject::Find("OnPublishClick(Visible)")->GetComponentInChildren<vexa::RawImage>()->texture, slide);
    EXPECT_EQ(vexa::GameObject::Find("OnGameClick(Chemistry)")->GetComponentInChildren<vexa::RawImage>()->texture, tile);
}

TEST_F(MenuTest, APictureTooBigToDecodeIsRefusedAndLogged) {
    ServeCatalogue(Catalogue(json::array(), json::array({Entry("Quimica", true, "Chemistry"), Entry("Marcadores", true, "RezazaVezaz")})));
    // 2100 x 2100 is 4,410,000 pixels. The 2400 x 1200 slide that the previous test accepts is
    // wider but has 2,880,000.
    server_.Put(CataloguePaths::TileImage(0, false), BigPng(2100, 2100), "image/png");
    auto& menu = OpenMenu();
    // The refused picture costs the tile its image and not its place: both tiles are built, and
    // the second one has its picture.
    EXPECT_EQ(CountNamed("OnGameClick("), 2);
    EXPECT_FALSE(menu.imgToShowGames[0]);
    EXPECT_TRUE(menu.imgToShowGames[1]);
    EXPECT_TRUE(vexa::Log::ContainsAny("the picture " + server_.base() + CataloguePaths::TileImage(0, false) + " cannot be shown"));
}

TEST_F(MenuTest, AFailedPictureLeavesItsTileWithoutATexture) {
    ServeCatalogue(Catalogue(json::array(), json::array({Entry("Quimica", true, "Chemistry"), Entry("Marcadores", true, "RezazaVezaz")})));
    // The request succeeds and claims to be a PNG, so the failure comes from decoding the body and
    // not from the download.
    server_.Put(CataloguePaths::TileImage(0, false), "not a picture", "image/png");
    auto& menu = OpenMenu();
    EXPECT_EQ(CountNamed("OnGameClick("), 2);
    EXPECT_FALSE(menu.imgToShowGames[0]);
    EXPECT_TRUE(menu.imgToShowGames[1]);
    EXPECT_FALSE(vexa::GameObject::Find("OnGameClick(Chemistry)")->GetComponentInChildren<vexa::RawImage>()->texture);
}

// The gate is off so that an accepted link opens within the call and can be checked at once.
TEST_F(MenuTest, ASlideTapSendsItsNameAndOpensOnlyWebLinks) {
    ParentalGate::SetEnabled(false);
    ServeCatalogue(Catalogue({Entry("Web", true, "https://www.tintoya.example/x"), Entry("Sneaky", true, "javascript:alert(1)")},
                             json::array()));
    auto& menu = OpenMenu();
    menu.OnPublishClick("https://www.tintoya.example/x", "Web");
    menu.OnPublishClick("javascript:alert(1)", "Sneaky");
    EXPECT_EQ(vexa::Device::state().openedUrls, (std::vector<std::string>{"https://www.tintoya.example/x"}));
    EXPECT_TRUE(vexa::Log::Contains("refused to open", vexa::LogLevel::Error));
    auto events = Events();
    // Stops the test here if events are missing; otherwise the index size() - 2 below would wrap
    // round.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2]["params"]["UrlOpen"], "Web");
    // The refused link is still reported: the event records the tap, not whether something opened.
    EXPECT_EQ(events.back()["params"]["UrlOpen"], "Sneaky");
    EXPECT_TRUE(vexa::Log::Contains("Publi name: Web"));
}

TEST_F(MenuTest, TheBrandButtonsSendTheirEvents) {
    ParentalGate::SetEnabled(false);
    ServeCatalogue(Catalogue(json::array(), json::array()));
    auto& menu = OpenMenu();
    size_t before = analytics().sent().size();
    menu.ClickRateUs();
    menu.ClickConoceMasProductos();
    menu.ClickAvisoDePrivacidad();
    menu.OnPublishClickDefault();
    auto events = Events();
    std::vector<std::string> got;
    // Takes the first parameter's value from each event sent after the menu opened, which gives
    // the taps in order.
    for (size_t i = before; i < events.size(); ++i) got.push_back(events[i]["params"].begin().value());
    EXPECT_EQ(got, (std::vector<std::string>{"RateUs", "ConoceProductos", "AvisoPrivacidad", "BannerDefault"}));
    // Four calls open four links, although two of the buttons lead to the same address.
    EXPECT_EQ(vexa::Device::state().openedUrls.size(), 4u);
}

TEST_F(MenuTest, TheAudioSwitchFlipsAndComesBack) {
    ServeCatalogue(Catalogue(json::array(), json::array()));
    auto& menu = OpenMenu();
    auto* knob = vexa::GameObject::Find("myToggleAudioRef/Background");
    auto* track = vexa::GameObject::Find("myToggleAudioRef")->GetComponent<vexa::Image>();
    vexa::Color on, off;
    vexa::Color::TryParseHtmlString("#A3D42C", on);
    vexa::Color::TryParseHtmlString("#FF7700", off);
    EXPECT_FALSE(vexa::AudioListener::pause());
    EXPECT_EQ(track->color, on);
    // The knob sits at x = 60 when sound is on and at -60 when it is off.
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 60.f);
    Tap("myToggleAudioRef");
    EXPECT_TRUE(vexa::AudioListener::pause());
    // The stored value means muted: 1 is paused, 0 is playing.
    EXPECT_EQ(store_->GetInt("audio_state"), 1);
    EXPECT_EQ(track->color, off);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, -60.f);
    // Called directly this time, so both the tap and the method are shown to flip the same state.
    menu.ClickAudio();
    EXPECT_FALSE(vexa::AudioListener::pause());
    EXPECT_EQ(store_->GetInt("audio_state"), 0);
    EXPECT_EQ(track->color, on);
}

TEST_F(MenuTest, TheAudioSwitchPausesTheMenuMusicAndTheTaps) {
    ServeCatalogue(Catalogue(json::array(), json::array()));
    OpenMenu();
    auto* music = vexa::GameObject::Find("musicTrack")->GetComponent<vexa::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    Tap("myToggleAudioRef");
    EXPECT_EQ(vexa::GameObject::Find("TapSound"), nullptr);  // muting makes no sound
    // Paused audio must stay at this position for the whole second that follows.
    const float held = music->time();
    Tap("ClickRateUs");  // a tap while muted waits with everything else
    auto* tap = vexa::GameObject::Find("TapSound")->GetComponent<vexa::AudioSource>();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music->time(), held);
    // A paused source still counts as playing. The tap sound has not been dropped, it waits for
    // the pause to end.
    EXPECT_TRUE(tap->isPlaying());
    // The tap on ClickRateUs opened the gate over the menu, which has to go before the switch can
    // be tapped again.
    Tap("ParentalGateCancel");
    Tap("myToggleAudioRef");
    StepSeconds(0.5);
    EXPECT_NE(music->time(), held);  // moving again (it may have wrapped round its loop)
    // Once unmuted, the waiting tap sound plays out within the half second.
    EXPECT_FALSE(tap->isPlaying());
}

TEST_F(MenuTest, AHintPointsAtGamesBelowTheFoldUntilTheChildScrollsThere) {
    json games = json::array();
    // Five games are more than fit in view at once, while the two in the next test are not.
    for (const char* key : {"RezazaVezaz", "Chemistry", "VIRA", "RuvadAdas", "RezIziv"}) games.push_back(Entry(key, true, key));
    ServeCatalogue(Catalogue(json::array(), games));
    OpenMenu();
    Step(2);
    EXPECT_TRUE(Active("MoreGamesHint/Hint"));
    auto* scroll = vexa::GameObject::Find("Games")->GetComponent<vexa::ScrollRect>();
    // 0 is the bottom of the list, where the last games are in sight and the hint has nothing left
    // to point at.
    scroll->SetVerticalNormalizedPosition(0.f);
    Step(2);
    EXPECT_FALSE(Active("MoreGamesHint/Hint"));
}

TEST_F(MenuTest, NoHintWhenEveryGameIsInSight) {
    ServeCatalogue(Catalogue(json::array(), {Entry("Quimica", true, "Chemistry"), Entry("Marcadores", true, "RezazaVezaz")}));
    OpenMenu();
    Step(2);
    EXPECT_EQ(CountNamed("OnGameClick("), 2);
    EXPECT_FALSE(Active("MoreGamesHint/Hint"));
}

TEST_F(MenuTest, AStoredMuteIsAppliedWhenTheMenuOpens) {
    // Stored before the menu loads, because the menu reads it while opening.
    store_->SetInt("audio_state", 1);
    ServeCatalogue(Catalogue(json::array(), json::array()));
    // One second is well inside the 7 s loader, so the mute has to be in force before the loader
    // ends.
    OpenMenu(1.0);
    EXPECT_TRUE(vexa::AudioListener::pause());
    EXPECT_FLOAT_EQ(vexa::GameObject::Find("myToggleAudioRef/Background")->transform().localPosition().x, -60.f);
}

TEST_F(MenuTest, AFailedAnalyticsStartStopsTheMenuBeforeTheCatalogue) {
    // Set before OpenMenu, whose first frames start analytics.
    analytics().SetStartFailure(std::string("down"));
    ServeCatalogue(Catalogue(json::array(), json::array({Entry("Quimica", true, "Chemistry")})));
    OpenMenu();
    // The list includes failed requests, so an empty one means the catalogue was not even asked
    // for.
    EXPECT_TRUE(server_.asked().empty());
    EXPECT_EQ(CountNamed("OnGameClick("), 0);
}

TEST_F(MenuTest, TheStartLoaderRunsSevenSeconds) {
    ServeCatalogue(Catalogue(json::array(), json::array()));
    // Loads the scene directly because OpenMenu would run past the end of the loader.
    engine().LoadSceneNow("MenuScene");
    auto* bar = vexa::GameObject::Find("loaderBar")->GetComponent<vexa::Image>();
    StepSeconds(3.5);
    // 3.5 s of 7 s is half the bar; the further 4 s below bring the total to 7.5 s, just past the
    // end.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(Active("miniLoader"));
    StepSeconds(4.0);
    EXPECT_FALSE(Active("miniLoader"));
}

TEST_F(MenuTest, ATileLaunchesItsGameAndTheMenuGoes) {
    ServeCatalogue(Catalogue(json::array(), json::array({Entry("Quimica", true, "Chemistry")})));
    OpenMenu();
    Tap("OnGameClick(Chemistry)");
    EXPECT_TRUE(Active("miniLoaderGame"));
    auto events = Events();
    EXPECT_EQ(events.back()["params"]["NombreDelJuego"], "Chemistry");
    // Waits for the menu to be unloaded as well, not just for the game to become active.
    ASSERT_TRUE(StepUntil([&] { return engine().loadedScenes().size() == 1 && engine().activeScene()->name() == "Chemistry"; }, 120));
    // And back: only the menu, which fetches the catalogue again.
    size_t asked = server_.asked().size();
    Tap("ReturnPombo");
    ASSERT_TRUE(StepUntil([&] { return engine().activeScene()->name() == "MenuScene"; }, 120));
    Step(5);
    EXPECT_TRUE(Settle());
    EXPECT_GT(server_.asked().size(), asked);
}

TEST_F(MenuTest, ADoubleTapLoadsTheGameOnceButReportsBothTaps) {
    ServeCatalogue(Catalogue(json::array(), json::array({Entry("Quimica", true, "Chemistry")})));
    auto& menu = OpenMenu();
    size_t before = analytics().sent().size();
    menu.OnGameClick("Chemistry");
    menu.OnGameClick("Chemistry");
    int loads = 0;
    // The listener counts finished loads of the game. It holds references to locals, so it is
    // removed before they go out of scope.
    int token = engine().AddSceneLoadedListener([&](vexa::Scene& s, vexa::LoadSceneMode) { loads += s.name() == "Chemistry"; });
    StepSeconds(2.0);
    engine().RemoveSceneLoadedListener(token);
    EXPECT_EQ(loads, 1);
    // Each tap sends its event even though the second one starts no load.
    EXPECT_EQ(analytics().sent().size() - before, 2u);
    EXPECT_EQ(engine().loadedScenes().size(), 1u);
}

TEST_F(MenuTest, AnUnknownSceneKeyLoadsNothingAndTakesTheLoaderDown) {
    ServeCatalogue(Catalogue(json::array(), json::array({Entry("Misterio", true, "Atlantis")})));
    auto& menu = OpenMenu();
    menu.OnGameClick("Atlantis");
    // The loader goes up before the key turns out to lead nowhere, so the menu has to take it down
    // again itself.
    EXPECT_TRUE(Active("miniLoaderGame"));
    StepSeconds(1.0);
    EXPECT_FALSE(Active("miniLoaderGame"));
    EXPECT_EQ(engine().activeScene()->name(), "MenuScene");
    EXPECT_EQ(Events().back()["params"]["NombreDelJuego"], "Atlantis");
    // The menu stays usable: a real game still launches.
    menu.OnGameClick("Chemistry");
    EXPECT_TRUE(StepUntil([&] { return engine().activeScene()->name() == "Chemistry"; }, 120));
}

}  // namespace
}  // namespace pombo

namespace pombo {
namespace {

struct GatedLink {
    const char* button;
    const char* param;
    const char* value;
    // A pointer to member, so the expected address is read from the links in force when the test
    // runs.
    std::string AppLinks::*url;
};
void PrintTo(const GatedLink& c, std::ostream* os) { *os << c.button << ": " << c.param << " " << c.value; }

// The leading :: picks GoogleTest's namespace, because testing alone finds the project's own
// namespace here. MenuTest already brings the test base, so just the parameter interface is added.
class MenuGateTest : public MenuTest, public ::testing::WithParamInterface<GatedLink> {
protected:
    // An old version brings the update popup, which covers the other buttons.
    static std::string Version(const GatedLink& c) {
        // Made into a string first, since == on two C strings would compare their addresses.
        return std::string(c.button) == "GoToUpdateApp" ? "0.0.1" : POMBO_VERSION;
    }
    // The object must exist and be on screen, as both results are used unchecked. The last two
    // frames let the release take effect.
    void Hold(const char* name, double seconds) {
        auto at = vexa::Screen::CenterOf(*vexa::GameObject::Find(name));
        engine().input().FeedTouchDown(0, *at);
        StepSeconds(seconds);
        engine().input().FeedTouchUp(0);
        Step(2);
    }
    // The events of this test after `from`, as "param=value".
    std::vector<std::string> EventsSince(size_t from) {
        std::vector<std::string> out;
        auto events = Events();
        for (size_t i = from; i < events.size(); ++i) {
            auto p = events[i]["params"].begin();
            // dump would put quotes round a string, so strings are read as they are: a tap on
            // ClickRateUs gives "ButtonPress=RateUs".
            out.push_back(p.key() + "=" + (p->is_string() ? p->get<std::string>() : p->dump()));
        }
        return out;
    }
};

// The order matters: the event goes out at the tap, while the link waits for the gate. Comparing
// with the same one-entry list before and after the hold shows that passing the gate does not
// report again.
TEST_P(MenuGateTest, ATapAsksAGrownUpAndReportsOnceAtTheTap) {
    const GatedLink& c = GetParam();
    ServeCatalogue(Catalogue(json::array(), json::array(), Version(c)));
    OpenMenu();
    size_t before = analytics().sent().size();
    Tap(c.button);
    std::vector<std::string> once{std::string(c.param) + "=" + c.value};
    EXPECT_EQ(EventsSince(before), once);
    EXPECT_TRUE(vexa::Device::state().openedUrls.empty());
    ASSERT_NE(ParentalGate::Find(), nullptr);
    EXPECT_FALSE(engine().quitRequested());
    // 3.3 s is long enough to satisfy the gate.
    Hold("ParentalGateHold", 3.3);
    EXPECT_EQ(vexa::Device::state().openedUrls, std::vector<std::string>{AppLinks::current().*c.url});
    EXPECT_EQ(EventsSince(before), once);
}

TEST_P(MenuGateTest, CancelOpensNothingAndTheMenuStaysUsable) {
    const GatedLink& c = GetParam();
    ServeCatalogue(Catalogue(json::array(), json::array(), Version(c)));
    OpenMenu();
    Tap(c.button);
    Tap("ParentalGateCancel");
    // Longer than the 3.3 s hold that opens a link, so a cancelled gate that still ran its course
    // would show up here.
    StepSeconds(4);
    EXPECT_TRUE(vexa::Device::state().openedUrls.empty());
    EXPECT_EQ(ParentalGate::Find(), nullptr);
    EXPECT_FALSE(engine().quitRequested());
    // The second tap must bring a new gate, which shows that cancelling left the button working.
    Tap(c.button);
    EXPECT_NE(ParentalGate::Find(), nullptr);
}

// The button name becomes part of the test's name, so each must be unique and made of letters and
// digits. ClickConoceMasProductos and bannerDefault share an address and are told apart by their
// events.
INSTANTIATE_TEST_SUITE_P(
    Links, MenuGateTest,
    ::testing::Values(GatedLink{"ClickRateUs", "ButtonPress", "RateUs", &AppLinks::storeMarketUrl},
                      GatedLink{"ClickConoceMasProductos", "ButtonPress", "ConoceProductos", &AppLinks::whereToBuyUrl},
                      GatedLink{"ClickAvisoDePrivacidad", "ButtonPress", "AvisoPrivacidad", &AppLinks::privacyUrl},
                      GatedLink{"bannerDefault", "UrlOpen", "BannerDefault", &AppLinks::whereToBuyUrl},
                      GatedLink{"GoToUpdateApp", "VersionTiendaActualizar", "Desktop", &AppLinks::storeWebUrl}),
    [](const auto& info) { return std::string(info.param.button); });

// A plain TEST_F on a fixture with parameters: it may use Hold and EventsSince, but must not call
// GetParam, which has no value here.
TEST_F(MenuGateTest, TheUpdateButtonQuitsOnlyAfterTheGate) {
    ServeCatalogue(Catalogue(json::array(), json::array(), "0.0.1"));
    OpenMenu();
    Tap("GoToUpdateApp");
    // At the tap the application must stay open, or the gate would have no time to be answered.
    EXPECT_FALSE(engine().quitRequested());
    Hold("ParentalGateHold", 3.3);
    EXPECT_TRUE(engine().quitRequested());
}

// This link comes from the catalogue and not from AppLinks, so it is tested apart from the table
// above, with the same order of event, gate and opening.
TEST_F(MenuGateTest, ASlideTapGoesThroughTheGate) {
    ServeCatalogue(Catalogue({Entry("Web", true, "https://www.tintoya.example/x")}, json::array()));
    OpenMenu();
    size_t before = analytics().sent().size();
    Tap("OnPublishClick(Web)");
    EXPECT_EQ(EventsSince(before), std::vector<std::string>{"UrlOpen=Web"});
    EXPECT_TRUE(vexa::Device::state().openedUrls.empty());
    Hold("ParentalGateHold", 3.3);
    EXPECT_EQ(vexa::Device::state().openedUrls, std::vector<std::string>{"https://www.tintoya.example/x"});
}

}  // namespace
}  // namespace pombo
