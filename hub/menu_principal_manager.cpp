/*
 * Fills the hub's menu from a downloaded catalogue and launches the game that is tapped. StartMenu
 * waits for analytics, restores the saved sound state and leads to GetJsonDataRequest, which reads
 * the catalogue, builds the shown slides and tiles and then feeds them pictures through one queue.
 * The lists share catalogue positions: one index picks an entry, its link or key, its picture and
 * the widget that shows it. Update runs alongside and moves two loader bars by time alone;
 * ChangeGame starts the second one and resets it when a launch fails.
 */
#include "hub/menu_principal_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/device/device.h"
#include "engine/net/net_system.h"
#include "engine/core/screen.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture_fit.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "services/analytics_events.h"
#include "services/app_links.h"
#include "services/parental_gate.h"

namespace pombo {

using vexa::Log;

void MenuPrincipalManager::Awake() { Log::Message("Iniciando Menu Principal"); }

void MenuPrincipalManager::Start() { StartSequence(StartMenu(), "StartMenu"); }

vexa::Sequence MenuPrincipalManager::StartMenu() {
    // Without an analytics client the menu goes on at once; with one, nothing below runs until its
    // start has ended without an error.
    if (vexa::Analytics* client = AnalyticsClient()) {
        auto start = client->StartAsync();
        co_await vexa::WaitFor(start);
        if (start->failed()) {
            Log::Error("analytics did not start: " + start->error());
            co_return;
        }
    }
    vexa::AudioListener::SetVolume(1.f);
    // 1 means muted, and a missing key reads as 0, so a first run has sound. ClickAudio stores the
    // same values.
    bool muted = vexa::Prefs::GetInt(audioStateKey, 0) == 1;
    vexa::AudioListener::SetPause(muted);
    ShowAudioState(muted);
    co_await OpenLoader();
}

void MenuPrincipalManager::ShowAudioState(bool muted) {
    vexa::Toggle* toggle = myToggleAudioRef.get();
    if (!toggle) return;
    // The colour goes to the toggle's own image, while its "Background" child acts as the knob: at
    // +kKnobX with sound, at -kKnobX when muted.
    vexa::Color::TryParseHtmlString(muted ? kSoundOffColor : kSoundOnColor, myColor);
    if (vexa::Transform* knob = toggle->transform().Find("Background"))
        knob->SetLocalPosition(vexa::Vec3(muted ? -kKnobX : kKnobX, 0, 0));
    if (auto* image = toggle->GetComponent<vexa::Image>()) image->color = myColor;
}

vexa::Sequence MenuPrincipalManager::OpenLoader() {
    const std::string& base = AppLinks::current().assetBaseUrl;
    if (isDev) {
        Log::Message("Dev");
        co_await GetJsonDataRequest(base + CataloguePaths::kDevelopment);
    } else {
        Log::Message("Produc");
        co_await GetJsonDataRequest(base + CataloguePaths::kProduction);
    }
}

// MediaUrl is taken by value, so the sequence owns its text across the waits. A missing net
// system, a failed download or an unreadable catalogue ends it before any slide, tile or version
// check.
vexa::Sequence MenuPrincipalManager::GetJsonDataRequest(std::string MediaUrl) {
    vexa::NetSystem* net = vexa::NetSystem::Find();
    if (!net) co_return;
    auto request = net->web().Get(MediaUrl, vexa::WebRequestKind::Text);
    co_await vexa::WaitFor(request);
    if (!request->succeeded()) {
        Log::Message(request->error());
        co_return;
    }
    std::string text = request->text();
    Log::Message(text);
    std::string error;
    auto parsed = ParseCatalogue(text, &error);
    if (!parsed) {
        Log::Error("the catalogue cannot be read: " + error);
        co_return;
    }
    catalogue_ = std::move(*parsed);

    // Every entry keeps its place and its picture number; the shown ones are built at once and get
    // their pictures as they arrive, a few downloads at a time.
    const size_t banners = catalogue_.listbanners.size();
    const size_t games = catalogue_.games.size();
    // The lists get their full length, hidden entries included, before the first build, because
    // BuildSlide and BuildTile index them by catalogue position.
    imgToShowSlider.assign(banners, nullptr);
    urlToShowSlider.assign(banners, "");
    imgToShowGames.assign(games, nullptr);
    nameOfGameOpen.assign(games, "");
    slidePictures_.assign(banners, nullptr);
    tilePictures_.assign(games, nullptr);
    pagerGroup_ = nullptr;
    if (vexa::GameObject* content = vexa::GameObject::Find("ContentPage")) pagerGroup_ = content->GetComponent<vexa::ToggleGroup>();
    bool anyBanner = false;
    for (size_t i = 0; i < banners; ++i) {
        urlToShowSlider[i] = catalogue_.listbanners[i].url;
        if (catalogue_.listbanners[i].status) {
            BuildSlide(static_cast<int>(i));
            anyBanner = true;
        }
    }
    for (size_t i = 0; i < games; ++i) {
        nameOfGameOpen[i] = catalogue_.games[i].url;
        if (catalogue_.games[i].status) BuildTile(static_cast<int>(i));
    }

    if (vexa::NetSystem* net = vexa::NetSystem::Find()) {
        // Jobs are numbered in the order they are added: slides first, then tiles. With 3 banners
        // and 4 games, job 2 is slide 2 and job 5 is tile 5 - 3 = 2. Hidden entries are added too,
        // since leaving one out would shift the numbers after it.
        pictures_ = std::make_unique<PictureQueue>(net->web(), [this, banners](size_t job, vexa::WebRequest& request) {
            if (job < banners) ShowSlidePicture(job, request);
            else ShowTilePicture(job - banners, request);
        });
        const std::string& base = AppLinks::current().assetBaseUrl;
        if (isDev && games > 0) Log::Message("gameDevs");
        for (size_t i = 0; i < banners; ++i) pictures_->Add(base + CataloguePaths::SlideImage(static_cast<int>(i)));
        for (size_t i = 0; i < games; ++i) pictures_->Add(base + CataloguePaths::TileImage(static_cast<int>(i), isDev));
        while (!pictures_->done()) co_await vexa::NextFrame();
        // The loop above has seen the queue finish, so the queue and its callback, which holds
        // this component's pointer, can go.
        pictures_.reset();
    }

    co_await vexa::Wait(1.f);
    // Compared as text for equality, not by order: an app at 2.10 with a catalogue that says 2.9
    // also gets the popup. A catalogue without the field gives an empty string here.
    if (VersionActualCheckAndroid == catalogue_.androidversion) {
        Log::Message("Tiene la version correcta de Android");
    } else {
        Log::Message("Debe de descargar la nueva version Android");
        if (popUpCheckIVersion) popUpCheckIVersion->SetActive(true);
        SendEvent(kEvent, "OpenPopUpActualizarVersion", true);
    }
    co_await vexa::NextFrame();
    if (anyBanner) {
        // Set up only now, when the pages it scrolls between exist; with no shown banner the
        // default one takes their place.
        if (myHorixontalScrollSnapRef) myHorixontalScrollSnapRef->Init(0);
    } else if (bannerDefault) {
        bannerDefault->SetActive(true);
    }
}

void MenuPrincipalManager::BuildSlide(int i) {
    if (!myBannerImageRef || !BannerContainer) return;
    // The click handler captures copies of these strings, so it does not depend on the lists,
    // which a later catalogue load refills.
    const std::string url = urlToShowSlider[static_cast<size_t>(i)];
    const std::string name = catalogue_.listbanners[static_cast<size_t>(i)].name;
    vexa::GameObject& page = vexa::Instantiate(myBannerImageRef, BannerContainer.get());
    page.SetName("OnPublishClick(" + name + ")");
    if (auto* raw = page.GetComponentInChildren<vexa::RawImage>(true)) {
        raw->texture = imgToShowSlider[static_cast<size_t>(i)];
        // During the catalogue load the texture is still null at this point; the widget is
        // remembered so that ShowSlidePicture can fill it when the download arrives.
        if (static_cast<size_t>(i) < slidePictures_.size()) slidePictures_[static_cast<size_t>(i)] = raw;
    }
    if (auto* button = page.GetComponentInChildren<vexa::Button>(true))
        button->onClick.AddListener([this, url, name] { OnPublishClick(url, name); });
    if (myPagerRef && PagerContainer) {
        vexa::GameObject& dot = vexa::Instantiate(myPagerRef, PagerContainer.get());
        dot.SetName("Pager(" + std::to_string(i) + ")");
        if (auto* toggle = dot.GetComponent<vexa::Toggle>(); toggle && pagerGroup_) toggle->SetGroup(pagerGroup_.get());
    }
}

void MenuPrincipalManager::BuildTile(int i) {
    if (!myGamePrefab || !gamePrefabContainer) return;
    // The game's scene key, held in the entry's url field. An entry without one gives an empty
    // key, which ChangeGame treats as nothing to open.
    const std::string key = nameOfGameOpen[static_cast<size_t>(i)];
    vexa::GameObject& tile = vexa::Instantiate(myGamePrefab, gamePrefabContainer.get());
    tile.SetName("OnGameClick(" + key + ")");
    if (auto* raw = tile.GetComponentInChildren<vexa::RawImage>(true)) {
        raw->texture = imgToShowGames[static_cast<size_t>(i)];
        if (static_cast<size_t>(i) < tilePictures_.size()) tilePictures_[static_cast<size_t>(i)] = raw;
    }
    if (auto* button = tile.GetComponentInChildren<vexa::Button>(true))
        button->onClick.AddListener([this, key] { OnGameClick(key); });
}

// The target of into must live until the sequence ends. It keeps its old value when the download
// fails and becomes null when the bytes do not decode.
vexa::Sequence MenuPrincipalManager::DownloadTexture(std::string url, vexa::TexturePtr* into) {
    vexa::NetSystem* net = vexa::NetSystem::Find();
    if (!net) co_return;
    auto request = net->web().Get(url, vexa::WebRequestKind::Texture, PictureQueue::kTimeout);
    co_await vexa::WaitFor(request);
    if (!request->succeeded()) {
        Log::Message(request->error());
        co_return;
    }
    *into = DecodePicture(*request, vexa::Vec2(static_cast<float>(vexa::Screen::width()), static_cast<float>(vexa::Screen::height())));
}

vexa::TexturePtr MenuPrincipalManager::DecodePicture(vexa::WebRequest& request, vexa::Vec2 shownSize) {
    const std::string& url = request.url();
    if (!request.succeeded()) {
        Log::Message(request.error());
        return nullptr;
    }
    std::string error;
    const auto& bytes = request.bytes();
    vexa::DecodeLimits limits;
    limits.maxPixelBytes = kMaxPictureBytes;
    vexa::TexturePtr texture = vexa::DecodeImage(bytes.data(), bytes.size(), &error, limits);
    if (!texture) {
        Log::Message("the picture " + url + " cannot be shown: " + error);
        return nullptr;
    }
    // No more pixels than it is shown with, and never more than the screen.
    const int maxW = std::min(vexa::Screen::width(), std::max(1, static_cast<int>(std::ceil(shownSize.x))));
    // Rounded up, then held between 1 and the screen's size: on a 1080 by 1920 screen a widget of
    // 300.4 by 2500 allows 301 by 1920.
    const int maxH = std::min(vexa::Screen::height(), std::max(1, static_cast<int>(std::ceil(shownSize.y))));
    texture = vexa::ShrinkToFit(texture, maxW, maxH);
    // Keeps what follows the last slash, such as slide_0.jpg. With no slash, npos + 1 wraps to 0
    // and the whole url becomes the name.
    texture->SetName(url.substr(url.find_last_of('/') + 1));
    return texture;
}

vexa::Vec2 MenuPrincipalManager::ShownSize(const vexa::RawImage* raw) {
    const vexa::Vec2 screen(static_cast<float>(vexa::Screen::width()), static_cast<float>(vexa::Screen::height()));
    if (!raw) return screen;
    auto* rect = raw->GetComponent<vexa::RectTransform>();
    if (!rect) return screen;
    // Corners 0 and 2 are opposite, so their differences give width and height, and fabs keeps
    // both positive. A side under one unit counts as no size; the screen's is used then, or the
    // picture would be shrunk to almost nothing.
    auto corners = rect->GetWorldCorners();
    vexa::Vec2 size(std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y));
    if (size.x < 1 || size.y < 1) return screen;
    return size;
}

// A hidden entry's picture is fetched (its number stays taken) but never decoded.
void MenuPrincipalManager::ShowSlidePicture(size_t i, vexa::WebRequest& request) {
    // The bounds test comes first, so the catalogue is not indexed past its end.
    if (i >= imgToShowSlider.size() || !catalogue_.listbanners[i].status) {
        if (!request.succeeded()) Log::Message(request.error());
        return;
    }
    // Null when no slide was built for the entry; the picture is then decoded for the screen's
    // size and still kept in the list.
    vexa::RawImage* raw = slidePictures_[i].get();
    imgToShowSlider[i] = DecodePicture(request, ShownSize(raw));
    if (raw) raw->texture = imgToShowSlider[i];
}

// Here i is the tile's own position, the banner count having been taken off by the queue's
// callback.
void MenuPrincipalManager::ShowTilePicture(size_t i, vexa::WebRequest& request) {
    if (i >= imgToShowGames.size() || !catalogue_.games[i].status) {
        if (!request.succeeded()) Log::Message(request.error());
        return;
    }
    vexa::RawImage* raw = tilePictures_[i].get();
    imgToShowGames[i] = DecodePicture(request, ShownSize(raw));
    if (raw) raw->texture = imgToShowGames[i];
}

vexa::Sequence MenuPrincipalManager::DownloadImageSlider(int indexOfImg) {
    std::string url = AppLinks::current().assetBaseUrl + CataloguePaths::SlideImage(indexOfImg);
    vexa::TexturePtr texture;
    co_await DownloadTexture(url, &texture);
    // Tested after the wait, against the list's length at that moment, as a catalogue load may
    // have changed it meanwhile. A failed download stores null.
    if (indexOfImg >= 0 && static_cast<size_t>(indexOfImg) < imgToShowSlider.size())
        imgToShowSlider[static_cast<size_t>(indexOfImg)] = texture;
}

vexa::Sequence MenuPrincipalManager::DownloaderImageForGames(int indexOfImg) {
    if (isDev) Log::Message("gameDevs");
    std::string url = AppLinks::current().assetBaseUrl + CataloguePaths::TileImage(indexOfImg, isDev);
    // Lives in the sequence's own frame, so its address stays valid while DownloadTexture is
    // waiting.
    vexa::TexturePtr texture;
    co_await DownloadTexture(url, &texture);
    if (indexOfImg >= 0 && static_cast<size_t>(indexOfImg) < imgToShowGames.size())
        imgToShowGames[static_cast<size_t>(indexOfImg)] = texture;
}

void MenuPrincipalManager::OnPublishClick(const std::string& url, const std::string& name) {
    Log::Message("Publi name: " + name);
    SendEvent(kEvent, "UrlOpen", name);
    ParentalGate::OpenLink(url);
}

void MenuPrincipalManager::OnPublishClickDefault() {
    SendEvent(kEvent, "UrlOpen", std::string("BannerDefault"));
    ParentalGate::OpenLink(AppLinks::current().whereToBuyUrl);
}

void MenuPrincipalManager::OnGameClick(const std::string& sceneName) {
    Log::Message("La escena es: " + sceneName);
    StartSequence(ChangeGame(sceneName), "ChangeGame");
}

void MenuPrincipalManager::ClickRateUs() {
    ParentalGate::OpenLink(AppLinks::current().storeMarketUrl);
    SendEvent(kEvent, "ButtonPress", std::string("RateUs"));
}

void MenuPrincipalManager::ClickConoceMasProductos() {
    ParentalGate::OpenLink(AppLinks::current().whereToBuyUrl);
    SendEvent(kEvent, "ButtonPress", std::string("ConoceProductos"));
}

void MenuPrincipalManager::ClickAvisoDePrivacidad() {
    ParentalGate::OpenLink(AppLinks::current().privacyUrl);
    SendEvent(kEvent, "ButtonPress", std::string("AvisoPrivacidad"));
}

void MenuPrincipalManager::ClickAudio() {
    // Read once before the flip, so the listener, the toggle and the stored value agree: with
    // sound on, wasPaused is false, the listener pauses and 1 is stored.
    bool wasPaused = vexa::AudioListener::pause();
    vexa::AudioListener::SetPause(!wasPaused);
    ShowAudioState(!wasPaused);
    vexa::Prefs::SetInt(audioStateKey, wasPaused ? 0 : 1);
    vexa::Prefs::Save();
}

void MenuPrincipalManager::GoToUpdateApp() {
    SendEvent(kEvent, "VersionTiendaActualizar", vexa::Device::model());
    // Quitting is passed to the gate as a callback, not done here, so this method returns with the
    // app still running.
    ParentalGate::OpenLink(AppLinks::current().storeWebUrl, [] { vexa::Application::Quit(); });
}

// Keys match exactly, case included; an unknown one gives an empty address, which the caller must
// test before loading.
std::string MenuPrincipalManager::AddressOfSceneKey(const std::string& key) const {
    if (key == "RezazaVezaz") return urlRezazaVezaz;
    if (key == "Chemistry") return urlVavurOdizezuro;
    if (key == "VIRA") return urlUnias2;
    if (key == "RuvadAdas") return urlRuvadAdas;
    if (key == "RezIziv") return urlRezIziv;
    return {};
}

vexa::Sequence MenuPrincipalManager::ChangeGame(std::string sceneName) {
    if (miniLoaderGame) miniLoaderGame->SetActive(true);
    isLoadingGame = true;
    SendEvent(kEvent, "NombreDelJuego", sceneName);
    // A second tap while a launch is on its way only reports itself; loading twice would open the game twice.
    if (launchPending_) {
        Log::Message("ya se esta abriendo un juego: " + sceneName);
        co_return;
    }
    // Set before the first wait, so a tap during the wait already finds it. Both failure paths
    // clear it for another try; after a successful load it stays set.
    launchPending_ = true;
    co_await vexa::Wait(kWaitBeforeSwitch);
    std::string address = AddressOfSceneKey(sceneName);
    if (address.empty()) {
        // Nothing to open: take the loader down so the menu stays usable.
        Log::Warning("no game for the scene key '" + sceneName + "'");
        if (miniLoaderGame) miniLoaderGame->SetActive(false);
        isLoadingGame = false;
        loadingGameTimer = 0;
        launchPending_ = false;
        co_return;
    }
    auto load = SwitchWithCallback(*this, address);
    co_await vexa::WaitFor(load);
    if (load->failed()) {
        if (miniLoaderGame) miniLoaderGame->SetActive(false);
        isLoadingGame = false;
        loadingGameTimer = 0;
        launchPending_ = false;
    }
}

void MenuPrincipalManager::Update() {
    const float dt = vexa::Time::deltaTime();
    // The start loader hides once its time is up, even if the catalogue or pictures are still on
    // their way.
    if (loadingTimer <= kStartLoaderSeconds) {
        if (miniLoader) miniLoader->SetActive(true);
        loadingTimer += dt;
        if (loaderBar) loaderBar->SetFillAmount(loadingTimer / kStartLoaderSeconds);
    } else if (miniLoader && miniLoader->activeSelf()) {
        miniLoader->SetActive(false);
    }
    // Past its time the game bar just stops; this method does not hide the loader, which stays up
    // until the scene changes or ChangeGame takes it down.
    if (isLoadingGame && loadingGameTimer <= kGameLoaderSeconds) {
        loadingGameTimer += dt;
        if (loaderBarGame) loaderBarGame->SetFillAmount(loadingGameTimer / kGameLoaderSeconds);
    }
}

}  // namespace pombo
