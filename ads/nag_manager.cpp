/*
 * Loads picture and video nags from disk, picks one at random, shows it over the game and opens
 * its link when tapped. LoadEverything fills the two lists; RandomNag then draws image or video,
 * and Update counts five seconds before the close buttons appear. startAdd and addtimer carry that
 * countdown. randomImgSelected is the index into whichever list was drawn, so the tap handler must
 * match the kind on show. CloseAdd hides the overlay and rewinds the timer.
 */
#include "ads/nag_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/nag_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/render/image_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "services/app_links.h"
#include "services/parental_gate.h"

namespace pombo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kImages = "IMAGES";
constexpr const char* kVideos = "VIDEOS";
constexpr const char* kEasterEggKey = "EASTER_EGG_ADS";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Regular files of a folder in name order, so a scene's nag list does not depend on the file system.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code a missing folder gives an empty iteration instead of an exception, so a
    // device without media just loads no nags.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void SetActive(const vexa::Ref<vexa::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetObjectActive(const vexa::Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

template <class I, class V>
std::string NagManager<I, V>::MediaFolder(const char* kind) const {
    return (fs::path(vexa::Application::persistentDataPath()) / kind / variant_.orientationFolder).string();
}

// The catalogue lies beside the orientation folders, as in IMAGES/images.json next to
// IMAGES/vertical, so portrait and landscape read the same one.
template <class I, class V>
std::string NagManager<I, V>::CatalogueText(const char* kind, const std::string& fileName) const {
    const fs::path path = fs::path(vexa::Application::persistentDataPath()) / kind / fileName;
    std::error_code error;
    return fs::is_regular_file(path, error) ? ReadText(path) : std::string();
}

template <class I, class V>
void NagManager<I, V>::LoadImagesJsonData() { jsonImageData = CatalogueText(kImages, imageJsonName); }

template <class I, class V>
void NagManager<I, V>::LoadVideosJsonData() { jsonVideoData = CatalogueText(kVideos, videoJsonName); }

template <class I, class V>
std::string NagManager<I, V>::GetImageNagURL(const std::string& nagName) const {
    return NagCatalogue::UrlOf(jsonImageData, nagName, AppLinks::current().productsUrl);
}
template <class I, class V>
std::string NagManager<I, V>::GetImageNagType(const std::string& nagName) const {
    return NagCatalogue::TypeOf(jsonImageData, nagName);
}
template <class I, class V>
std::string NagManager<I, V>::GetVideoNagURL(const std::string& nagName) const {
    return NagCatalogue::UrlOf(jsonVideoData, nagName, AppLinks::current().productsUrl);
}
template <class I, class V>
std::string NagManager<I, V>::GetVideoNagType(const std::string& nagName) const {
    return NagCatalogue::TypeOf(jsonVideoData, nagName);
}

template <class I, class V>
void NagManager<I, V>::LoadImageAds() {
    for (const fs::path& file : FilesIn(MediaFolder(kImages))) {
        const std::string name = file.filename().string();
        // A file without a catalogue entry has the type "other", so it is kept when type is
        // "other" and left out for another type; "random" keeps everything.
        if (type != "random" && GetImageNagType(name) != type) continue;
        std::string error;
        vexa::TexturePtr texture = vexa::LoadImageFile(file.string(), &error);
        if (!texture) {
            vexa::Log::Warning("nag picture " + name + " skipped: " + error);
            continue;
        }
        I record;
        record.name = name;
        record.url = GetImageNagURL(name);
        record.sprait = vexa::Sprite::FromTexture(std::move(texture), name);
        imageDataNag.push_back(std::move(record));
        // Set after a record is stored, so a true flag means the list has at least one picture;
        // AttemptNag relies on it to choose the kind.
        imagePathAvailable = true;
    }
}

template <class I, class V>
void NagManager<I, V>::LoadVideosAds() {
    for (const fs::path& file : FilesIn(MediaFolder(kVideos))) {
        const std::string name = file.filename().string();
        if (type != "random" && GetVideoNagType(name) != type) continue;
        V record;
        record.name = name;
        record.url = GetVideoNagURL(name);
        record.path = file.string();
        videoDataNag.push_back(std::move(record));
        videoPathAvailable = true;
    }
}

// The catalogue texts must come first, since the media loaders look up types and links in them.
// The loaders append, so a second call would list the files again.
template <class I, class V>
void NagManager<I, V>::LoadEverything() {
    LoadImagesJsonData();
    LoadVideosJsonData();
    LoadImageAds();
    LoadVideosAds();
}

template <class I, class V>
void NagManager<I, V>::RandomNag() { AttemptNag(kMaxRedraws); }

template <class I, class V>
void NagManager<I, V>::AttemptNag(int redrawsLeft) {
    // Range leaves out its upper bound: showRandom 1 can only draw 0 and goes on, while 3 goes on
    // for one draw in three. A redraw passes this test again.
    if (vexa::Random::Range(0, showRandom) != 0) return;
    if (vexa::Prefs::GetInt(kEasterEggKey) == 1) return;
    bool image = false;
    // With both kinds loaded the choice is even; with one it falls on that one; with none it falls
    // to the video branch.
    if (imagePathAvailable && videoPathAvailable) image = vexa::Random::Range(0, 2) == 1;
    else image = imagePathAvailable;
    if (variant_.logsKindChoice) vexa::Log::Message(std::string("Quiere mostrar random nag: ") + (image ? "1" : "0"));

    if (image) {
        if (!imagePathAvailable) return vexa::Log::Error("no hay nada");
        // The countdown starts before PresentImage, so a delay there comes out of the five
        // seconds: a 1 s wait leaves about 4 s of picture before the close button.
        startAdd = true;
        SetActive(adsGO, true);
        PresentImage();
        return;
    }
    // Video is refused only when both values are low: level 19 with 2000 MB still plays.
    // redrawsLeft goes 3, 2, 1, 0, so at most four attempts are made and the recursion ends.
    if (vexa::Device::osLevel() < kMinVideoOsLevel && vexa::Device::systemMemoryMB() < kMinVideoMemoryMB) {
        if (redrawsLeft > 0) AttemptNag(redrawsLeft - 1);
        else vexa::Log::Message("nag: this device plays no videos; no nag this time");
        return;
    }
    if (videoPathAvailable) EnableVideoDataThenPlay();
    else vexa::Log::Error("No hay nada para mostrar");
}

template <class I, class V>
void NagManager<I, V>::PresentImage() { ShowImageNow(); }

template <class I, class V>
void NagManager<I, V>::ShowImageNow() {
    SetObjectActive(nagSprite, true);
    ShowImageAd();
}

template <class I, class V>
void NagManager<I, V>::ShowImageAd() {
    if (imageDataNag.empty()) return;
    randomImgSelected = vexa::Random::Range(0, static_cast<int>(imageDataNag.size()));
    if (nagSprite) nagSprite->sprite = imageDataNag[static_cast<size_t>(randomImgSelected)].sprait;
}

template <class I, class V>
void NagManager<I, V>::EnableVideoDataThenPlay() {
    if (videoDataNag.empty()) return;
    randomImgSelected = vexa::Random::Range(0, static_cast<int>(videoDataNag.size()));
    // One player and one sound source serve every video nag of the scene.
    if (!videoPlayer) videoPlayer = vexa::Ref<vexa::VideoPlayer>(&gameObject().AddComponent<vexa::VideoPlayer>());
    if (!audioSource) audioSource = vexa::Ref<vexa::AudioSource>(&gameObject().AddComponent<vexa::AudioSource>());
    videoPlayer->SetPlayOnAwake(false);
    audioSource->SetPlayOnAwake(false);
    videoPlayer->SetUrl(videoDataNag[static_cast<size_t>(randomImgSelected)].path);
    videoPlayer->SetTargetAudioSource(0, audioSource.get());
    videoPlayer->EnableAudioTrack(0, true);
    videoPlayer->Prepare();
    StopSequence("PreparingVideo");
    StartSequence(PreparingVideo(), "PreparingVideo");
}

// Polls every 0.2 s until the player is ready. The overlay and the countdown start after that, so
// a video that fails to load does not cover the game, and loading time does not count towards the
// five seconds.
template <class I, class V>
vexa::Sequence NagManager<I, V>::PreparingVideo() {
    while (videoPlayer && !videoPlayer->isPrepared()) {
        if (!videoPlayer->isPreparing()) {
            vexa::Log::Warning("nag video " + videoPlayer->url() + " skipped: " + videoPlayer->error());
            co_return;
        }
        co_await vexa::Wait(kVideoPollSeconds);
    }
    if (!videoPlayer) co_return;
    SetActive(adsGO, true);
    videoPlayer->Play();
    if (videoImage) videoImage->texture = videoPlayer->texture();
    SetObjectActive(videoImage, true);
    startAdd = true;
}

template <class I, class V>
void NagManager<I, V>::SetCountdownTexts(const std::string& text) {
    if (imageCloseTimingTxt) imageCloseTimingTxt->text = text;
    if (videoCloseTimingTxt) videoCloseTimingTxt->text = text;
}

template <class I, class V>
void NagManager<I, V>::Update() {
    if (mostrarCadaXtiempo) {
        actualTime += vexa::Time::deltaTime();
        if (actualTime >= tiempoParaMostrar) {
            // Starts again from zero, so time past the period is dropped: with 60 s, reaching 60.3
            // does not shorten the next wait.
            actualTime = 0;
            if (variant_.periodicShowsNag) RandomNag();
        }
    }
    if (startAdd && addtimer <= kCloseAfterSeconds) {
        addtimer += vexa::Time::unscaledDeltaTime();
        // Halves go to the even number (nearbyint under the default rounding mode).
        const int left = static_cast<int>(std::nearbyint(kCloseAfterSeconds - addtimer));
        // With 1.5 s gone, 3.5 shows as 4; with 2.5 s gone, 2.5 shows as 2. The last step can
        // overshoot, as 5.7 gives -1, so the number is held at 0.
        SetCountdownTexts("Puedes cerrar esto en: " + std::to_string(std::max(left, 0)));
    }
    // Clearing startAdd keeps this block from running again next frame; addtimer stays at or past
    // the limit until CloseAdd sets it back to 0.
    if (startAdd && addtimer >= kCloseAfterSeconds) {
        startAdd = false;
        SetCountdownTexts("");
        SetActive(closeSpriteButton, true);
        SetActive(closeVideoButton, true);
    }
}

template <class I, class V>
void NagManager<I, V>::CloseAdd() {
    if (videoPlayer) {
        videoPlayer->Pause();
        videoPlayer->SetUrl("");
    }
    // Without this a video still preparing would bring the overlay back after it was closed.
    StopSequence("PreparingVideo");
    SetActive(adsGO, false);
    SetObjectActive(videoImage, false);
    SetObjectActive(nagSprite, false);
    SetActive(closeSpriteButton, false);
    SetActive(closeVideoButton, false);
    addtimer = 0;
}

template <class I, class V>
void NagManager<I, V>::OpenNagLink(const std::string& url) {
    // The link leaves the app, so a grown-up is asked first; the link comes from a file on the device,
    // and only web links ever open.
    ParentalGate::OpenLink(url);
}

template <class I, class V>
void NagManager<I, V>::PressImageNag() {
    // Closing leaves the list and the index alone, so the link can still be looked up afterwards.
    CloseAdd();
    if (randomImgSelected >= 0 && static_cast<size_t>(randomImgSelected) < imageDataNag.size())
        OpenNagLink(imageDataNag[static_cast<size_t>(randomImgSelected)].url);
}

template <class I, class V>
void NagManager<I, V>::PressVideoNag() {
    CloseAdd();
    if (randomImgSelected >= 0 && static_cast<size_t>(randomImgSelected) < videoDataNag.size())
        OpenNagLink(videoDataNag[static_cast<size_t>(randomImgSelected)].url);
}

template <class I, class V>
void NagManager<I, V>::DumpState(nlohmann::json& out) const {
    out["images"] = imageDataNag.size();
    out["videos"] = videoDataNag.size();
    out["startAdd"] = startAdd;
    out["addtimer"] = addtimer;
    out["randomImgSelected"] = randomImgSelected;
}

// The member bodies live in this source file, so a record pair needs its own instantiation here or
// its users do not link.
template class NagManager<ImageDataNag, VideoDataNag>;
template class NagManager<ImageDataNagH, VideoDataNagH>;

}  // namespace pombo
