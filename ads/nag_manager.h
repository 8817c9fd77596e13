#pragma once
// The nag component's shared body: the two catalogues and the media folders, the nag attempt, the 5 s
// real-time countdown before the close buttons, and a tap to the nag's link. `AdsManager` (portrait)
// and `TL_AdsManager` (landscape) differ only in the points their `NagVariant` names.
#include <string>
#include <vector>

#include "ads/nag_records.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vexa {
class AudioSource;
class GameObject;
class Image;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace vexa

namespace pombo {

struct NagVariant {
    const char* orientationFolder;  // "vertical" or "horizontal"
    bool periodicShowsNag;          // false: the periodic timer only resets
    bool logsKindChoice;            // "Quiere mostrar random nag: " + 0 (video) or 1 (image)
};

template <class ImageRecord, class VideoRecord>
class NagManager : public vexa::Component {
public:
    // ---- the overlay (set in the scene) ----
    vexa::Ref<vexa::GameObject> adsGO;
    vexa::Ref<vexa::Image> nagSprite;
    vexa::Ref<vexa::GameObject> closeSpriteButton;
    vexa::Ref<vexa::RawImage> videoImage;
    vexa::Ref<vexa::GameObject> closeVideoButton;
    vexa::Ref<vexa::Text> imageCloseTimingTxt;
    vexa::Ref<vexa::Text> videoCloseTimingTxt;

    // ---- state ----
    float addtimer = 0;
    bool startAdd = false;
    int randomImgSelected = 0;
    bool imagePathAvailable = false;
    bool videoPathAvailable = false;
    vexa::Ref<vexa::VideoPlayer> videoPlayer;
    vexa::Ref<vexa::AudioSource> audioSource;
    std::string jsonImageData;
    std::string jsonVideoData;
    std::string imageJsonName = "images.json";
    std::string videoJsonName = "videos.json";
    std::string type = "random";
    bool mostrarAlInicio = false;
    bool mostrarCadaXtiempo = false;
    float tiempoParaMostrar = 60.f;
    float actualTime = 0;
    std::vector<ImageRecord> imageDataNag;
    std::vector<VideoRecord> videoDataNag;
    int showRandom = 1;

    // ---- operations ----
    void RandomNag();
    void CloseAdd();
    void PressImageNag();
    void PressVideoNag();
    void LoadImagesJsonData();
    void LoadVideosJsonData();
    void LoadImageAds();
    void LoadVideosAds();
    void ShowImageAd();
    void EnableVideoDataThenPlay();
    vexa::Sequence PreparingVideo();
    std::string GetImageNagURL(const std::string& nagName) const;
    std::string GetImageNagType(const std::string& nagName) const;
    std::string GetVideoNagURL(const std::string& nagName) const;
    std::string GetVideoNagType(const std::string& nagName) const;

    void Update() override;
    void DumpState(nlohmann::json& out) const override;

    static constexpr float kCloseAfterSeconds = 5.f;
    static constexpr float kVideoPollSeconds = 0.2f;
    // Small devices play no video and redraw; with no image either, a redraw could never succeed.
    static constexpr int kMaxRedraws = 3;
    static constexpr int kMinVideoOsLevel = 20;
    static constexpr int kMinVideoMemoryMB = 980;

protected:
    explicit NagManager(NagVariant variant) : variant_(variant) {}
    // Loads both catalogues and both media folders.
    void LoadEverything();
    // Shows the chosen image (the landscape variant may wait first).
    virtual void PresentImage();
    void ShowImageNow();
    void OpenNagLink(const std::string& url);

    NagVariant variant_;

private:
    std::string MediaFolder(const char* kind) const;
    std::string CatalogueText(const char* kind, const std::string& fileName) const;
    void SetCountdownTexts(const std::string& text);
    void AttemptNag(int redrawsLeft);
};

}  // namespace pombo
