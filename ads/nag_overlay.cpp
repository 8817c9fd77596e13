/*
 * Builds the nag layer in code and ties it to a manager component. Each builder creates the
 * component, sets its options if it has any, and hands it to WireOverlay, which makes the canvas
 * and stores references to the parts in the manager's fields. From then on taps call the manager,
 * and the manager shows and hides the parts.
 */
#include "ads/nag_overlay.h"

#include "engine/render/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;

namespace {

// Above every screen of the game, so a nag is never hidden under a popup.
constexpr int kNagSortingOrder = 500;
constexpr float kCloseSize = 150;
constexpr float kCountdownHeight = 110;

template <class Manager>
void WireOverlay(Manager& manager, bool landscape) {
    GameObject& canvas = kit::Canvas("NagCanvas", kNagSortingOrder, landscape);
    Transform& root = canvas.transform();
    GameObject& ads = kit::Panel(root, "adsGO", Place::Fill(), kit::FromPalette(palette::kTextDark).WithAlpha(0.85f));
    manager.adsGO = Ref<GameObject>(&ads);
    // Image and video take the same rectangle, since one nag is shown at a time.
    const Place media{{0.05f, 0.1f}, {0.95f, 0.9f}, {0, 0}, {0, 0}};

    GameObject& image = kit::Rect(ads.transform(), "nagSprite", media);
    Image& picture = kit::AddImage(image, Color::White());
    picture.preserveAspect = true;
    // The handlers hold the manager by reference, so it has to outlive the overlay's buttons.
    kit::AddButton(image, [&manager] { manager.PressImageNag(); });
    manager.nagSprite = Ref<Image>(&picture);

    GameObject& video = kit::Rect(ads.transform(), "videoImage", media);
    RawImage& screen = video.AddComponent<RawImage>();
    kit::AddButton(video, [&manager] { manager.PressVideoNag(); });
    manager.videoImage = Ref<RawImage>(&screen);

    // Both labels sit in the same strip and are given the same text, so they read as one.
    const Place countdown{{0, 0}, {1, 0}, {0, 30}, {0, kCountdownHeight}, {0.5f, 0}};
    GameObject& imageCountdown = kit::Label(ads.transform(), "imageCloseTimingTxt", countdown, "", 60,
                                            kit::FromPalette(palette::kTextLight));
    manager.imageCloseTimingTxt = Ref<Text>(imageCountdown.GetComponent<Text>());
    GameObject& videoCountdown = kit::Label(ads.transform(), "videoCloseTimingTxt", countdown, "", 60,
                                            kit::FromPalette(palette::kTextLight));
    manager.videoCloseTimingTxt = Ref<Text>(videoCountdown.GetComponent<Text>());

    // Anchored to the top right and moved in by 150 * 0.75 = 112.5 on both axes.
    const Place corner = Place::At({1, 1}, {-kCloseSize * 0.75f, -kCloseSize * 0.75f}, {kCloseSize, kCloseSize});
    auto close = [&manager] { manager.CloseAdd(); };
    GameObject& closeImage = kit::IconButton(ads.transform(), "closeSpriteButton", corner, Icon::Close,
                                             kit::FromPalette(palette::kAccent), close);
    GameObject& closeVideo = kit::IconButton(ads.transform(), "closeVideoButton", corner, Icon::Close,
                                             kit::FromPalette(palette::kAccent), close);
    manager.closeSpriteButton = Ref<GameObject>(&closeImage);
    manager.closeVideoButton = Ref<GameObject>(&closeVideo);

    // The parts are hidden one by one as well as the layer: the manager turns on adsGO and then
    // just the picture or the video, and the close buttons wait for the countdown.
    for (GameObject* hidden : {&image, &video, &closeImage, &closeVideo, &ads}) hidden->SetActive(false);
}

}  // namespace

AdsManager& BuildNagOverlay(bool mostrarAlInicio, bool mostrarCadaXtiempo, float tiempoParaMostrar) {
    auto& manager = GameObject::Create("AdsManager").AddComponent<AdsManager>();
    // Start reads mostrarAlInicio, so the options must be in place before it runs.
    manager.mostrarAlInicio = mostrarAlInicio;
    manager.mostrarCadaXtiempo = mostrarCadaXtiempo;
    manager.tiempoParaMostrar = tiempoParaMostrar;
    WireOverlay(manager, /*landscape=*/false);
    return manager;
}

TL_AdsManager& BuildLandscapeNagOverlay() {
    auto& manager = GameObject::Create("TL_AdsManager").AddComponent<TL_AdsManager>();
    WireOverlay(manager, /*landscape=*/true);
    return manager;
}

}  // namespace pombo
