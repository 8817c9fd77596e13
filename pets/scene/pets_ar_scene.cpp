// The AR view's scene: the camera's picture far behind everything, the printed pictures' targets, the
// place a pet stands without a picture, and on screen the carousel, the shutter, the scan hints and
// the photo panel.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/tracking/image_target_behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "pets/ar/ar_tracking_session.h"
#include "pets/ar/pt_camera_renderer.h"
#include "pets/ar/pt_enabler.h"
#include "pets/ar/pt_icon_selector.h"
#include "pets/ar/pt_icons.h"
#include "pets/ar/pt_move_mesh_full.h"
#include "pets/ar/pt_share_ar.h"
#include "pets/catalogue/pet_catalogue.h"
#include "pets/common/pet_models.h"
#include "pets/scene/pet_templates.h"
#include "pets/scene/pets_ar_layout.h"
#include "pets/scene/pets_scenes.h"
#include "services/check_time_game.h"
#include "ui/kit/kit_sounds.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;
namespace L = pets_ar_layout;

namespace {

Color P(Rgba8 c) { return kit::FromPalette(c); }

template <class T>
std::function<void()> Call(T& target, void (T::*op)()) {
    // The button keeps a Ref, not a pointer, and looks it up on each press: if the target is gone,
    // the tap still sounds but nothing is called.
    return [ref = Ref<T>(&target), op] {
        kit::PlayTap();
        if (T* t = ref.get()) (t->*op)();
    };
}

Camera& BuildArCamera() {
    GameObject& go = GameObject::Create("ARCamera");
    go.SetTag(Camera::kMainCameraTag);
    auto& camera = go.AddComponent<Camera>();
    camera.fieldOfView = L::kFieldOfView;
    // The backdrop quad hangs at kQuadDepth, which must stay nearer than this far plane or the
    // camera picture is cut away.
    camera.farClipPlane = 1000.f;
    camera.backgroundColor = Color::Black();
    // The pets' light leaves the camera picture alone; the picture's own light shows it as it is.
    GameObject& light = GameObject::Create("Light");
    light.transform().SetEulerAngles({35, -25, 0});
    // Layer 8 is bit 256 in the mask: this light takes each layer but that one, and the flat light
    // below takes that one alone.
    light.AddComponent<Light>().cullingMask = ~(1u << L::kBackdropLayer);
    GameObject& backdropLight = GameObject::Create("BackdropLight");
    auto& flat = backdropLight.AddComponent<Light>();
    flat.cullingMask = 1u << L::kBackdropLayer;
    return camera;
}

// The quad is the camera's child, so it keeps its place in the view as the camera moves. Its layer
// must match the light masks set in BuildArCamera, or the pets' light would shade the picture.
PT_CameraRenderer& BuildBackdrop(Camera& camera) {
    GameObject& quad = CreatePrimitive(PrimitiveType::Quad, "cameraMesh", &camera.transform());
    quad.SetLayer(L::kBackdropLayer);
    quad.transform().SetLocalPosition({0, 0, PT_CameraRenderer::kQuadDepth});
    Material& look = quad.GetComponent<MeshRenderer>()->material(0);
    look.SetDoubleSided(true);
    look.SetColor(Color::White());
    auto& backdrop = GameObject::Create("PT_CameraRenderer").AddComponent<PT_CameraRenderer>();
    backdrop.cameraMesh = Ref<GameObject>(&quad);
    backdrop.renderCamera = Ref<Camera>(&camera);
    return backdrop;
}

// Makes one tracked target per picture, and the list keeps picture order, so entry i is picture i.
// Target and enabler both start inactive, and the enabler is live only once both have been
// switched on.
std::vector<Ref<GameObject>> BuildTargets(PT_ShareAR& ar) {
    std::vector<Ref<GameObject>> targets;
    for (int i = 0; i < pets::kTrackedPictureCount; ++i) {
        GameObject& target = GameObject::Create("packAR(" + std::to_string(i) + ")");
        target.AddComponent<ImageTargetBehaviour>(pets::TrackedPictureName(i), pets::TrackedPicture(i), L::kPrintWidth);
        // Shown by the tracker only; an enabler awake at start would report a loss it never saw.
        GameObject& enabler = GameObject::Create("Enabler", &target.transform());
        enabler.AddComponent<PT_Enabler>().shareAR = Ref<PT_ShareAR>(&ar);
        enabler.SetActive(false);
        target.SetActive(false);
        targets.emplace_back(&target);
    }
    return targets;
}

// Lays out each pet twice in one long row, with icon k centred at 540 + 181 * k. Half a view is
// left free beyond the first and the last centre, so either of them can be scrolled to the middle.
void BuildCarousel(Transform& canvas, PT_ShareAR& ar) {
    GameObject& view = kit::Rect(canvas, "Carousel", Place::BottomBand(L::kCarouselHeight, L::kCarouselBottom));
    kit::AddImage(view, P(palette::kWhite).WithAlpha(0.35f), kit::RoundedSprite(1080, static_cast<int>(L::kCarouselHeight), 60));
    view.AddComponent<RectMask2D>();
    const float viewWidth = 1080.f;
    // kIconSpacing is negative, so it is negated to get a width: with ten pets, 20 icons would
    // need 1080 + 19 * 181 = 4519 pixels.
    GameObject& grid = kit::Rect(view.transform(), "contentGrid",
                                 Place{{0, 0.5f}, {0, 0.5f}, {0, 0}, {viewWidth + (2 * pets::kPetCount - 1) * -L::kIconSpacing, L::kCarouselHeight}, {0, 0.5f}});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &kit::RectOf(grid);
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    auto& selector = view.AddComponent<PT_IconSelector>();
    selector.shareARScript = Ref<PT_ShareAR>(&ar);
    selector.iconSpacing = L::kIconSpacing;
    selector.contentGrid = Ref<RectTransform>(&kit::RectOf(grid));
    selector.gridRectTrans = selector.contentGrid;
    selector.scrollRect = Ref<ScrollRect>(&scroll);
    // Drawn larger near the middle of the screen.
    const AnimationCurve curve({Keyframe{0.f, 0.7f}, Keyframe{0.5f, 1.15f}, Keyframe{1.f, 0.7f}});
    for (int k = 0; k < 2 * pets::kPetCount; ++k) {
        // The row repeats after kPetCount icons: with ten pets, icons 3 and 13 would both stand
        // for pet 3 and show the number 4.
        const int pet = k % pets::kPetCount;
        GameObject& icon = kit::Rect(grid.transform(), "Icon(" + std::to_string(k) + ")",
                                     Place::At({0, 0.5f}, {viewWidth / 2 - L::kIconSpacing * static_cast<float>(k), 0}, {L::kIcon, L::kIcon}));
        auto& image = kit::AddImage(icon, Color::FromRgba8(pets::DefaultSkin(pet)->GetPixel(pets::kSkinSize / 2, pets::kSkinSize / 2)),
                                    kit::RoundedSprite(static_cast<int>(L::kIcon), static_cast<int>(L::kIcon), L::kIcon / 2, palette::kWhite,
                                                       {6, palette::kTextDark}));
        (void)image;
        // The number must not catch the tap meant for the button beneath it.
        kit::Label(icon.transform(), "Number", Place::Fill(), std::to_string(pet + 1), 56, P(palette::kTextDark)).GetComponent<Text>()->raycastTarget =
            false;
        auto& icons = icon.AddComponent<PT_Icons>();
        icons.curve = curve;
        icons.OnSprite = kit::RoundedSprite(static_cast<int>(L::kIcon), static_cast<int>(L::kIcon), L::kIcon / 2, palette::kWhite,
                                            {6, palette::kTextDark});
        // Both calls get the place in the row, k, and not the pet number, since the same pet
        // stands there twice. Each Ref is checked on its own, so one missing part does not stop
        // the other.
        kit::AddButton(icon, [s = Ref<PT_IconSelector>(&selector), a = Ref<PT_ShareAR>(&ar), k] {
            kit::PlayTap();
            if (s) s->ScrollTo(k);
            if (a) a->ForceSelectPet(k);
        });
        // Pushed in row order, so the index in petIcons is the same k that the button passes.
        ar.petIcons.emplace_back(&icons);
    }
    ar.iconSelector = Ref<PT_IconSelector>(&selector);
}

// Needs ar.cameraRenderer to exist already, because the photo panel shows its texture. The photo
// canvas has order 20 against 10, so an open photo covers the controls.
void BuildScreens(PT_ShareAR& ar) {
    Transform& canvas = kit::Canvas("ARCanvas", 10).transform();
    kit::IconButton(canvas, "ReturnPetsScene", Place::At({0, 1}, {120, -120}, {150, 150}), Icon::Back, P(palette::kPrimary),
                    Call(ar, &PT_ShareAR::ReturnPetsScene));
    kit::TextButton(canvas, "EnableDisableTracker", Place::At({1, 1}, {-305, -120}, {520, 150}), "Con o sin tarjeta", P(palette::kSecondary),
                    Call(ar, &PT_ShareAR::EnableDisableTracker), 42);
    GameObject& hint = kit::Panel(canvas, "scanUI", Place::Centered({0, 120}, {860, 300}), P(palette::kTextDark).WithAlpha(0.6f), 50);
    kit::Label(hint.transform(), "Message", Place::Fill(), "Apunta la cámara a tu tarjeta Tintoya", 60, P(palette::kTextLight));
    // The hint lies over the view, so its panel lets touches through.
    hint.GetComponent<Image>()->raycastTarget = false;
    ar.scanUI.emplace_back(&hint);
    BuildCarousel(canvas, ar);
    // The shutter's height works out as 60 + 220 + 130 = 410 pixels from the bottom, so it follows
    // the carousel if that is resized.
    kit::IconButton(canvas, "Cuchao", Place::At({0.5f, 0}, {0, L::kCarouselBottom + L::kCarouselHeight + 130}, {200, 200}), Icon::Play,
                    P(palette::kAccent), Call(ar, &PT_ShareAR::Cuchao));

    Transform& popups = kit::Canvas("PhotoCanvas", 20).transform();
    GameObject* root = nullptr;
    GameObject& card = kit::PopupCard(popups, "shareUI", {940, 1500}, "¡Tu foto!", &root);
    // 560 x 996 has nearly the shape of the 540 x 960 photo, so the picture is not visibly
    // stretched.
    GameObject& photo = kit::Rect(card.transform(), "Photo", Place::Centered({0, -20}, {560, 996}));
    auto& picture = photo.AddComponent<RawImage>();
    picture.texture = ar.cameraRenderer->texture();
    picture.raycastTarget = false;
    kit::TextButton(card.transform(), "CancelCuchao", Place::At({0.5f, 0}, {-220, 110}, {380, 150}), "Cerrar", P(palette::kTextDark).WithAlpha(0.6f),
                    Call(ar, &PT_ShareAR::CancelCuchao), 52);
    kit::TextButton(card.transform(), "Share", Place::At({0.5f, 0}, {220, 110}, {380, 150}), "Compartir", P(palette::kSuccess),
                    Call(ar, &PT_ShareAR::Share), 52);
    // PopupCard gives back the popup's root through its last argument; that root, not the card, is
    // what gets hidden here and handed to PT_ShareAR.
    root->SetActive(false);
    ar.shareUI = Ref<GameObject>(root);
}

}  // namespace

// Builds the parts in the order they depend on each other: camera, backdrop, tracking session,
// then PT_ShareAR with its photo texture and targets, and the screens last because their buttons
// and pictures point into it.
void BuildPetsARScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();
    Camera& camera = BuildArCamera();
    PT_CameraRenderer& backdrop = BuildBackdrop(camera);
    auto& session = GameObject::Create("ARSession").AddComponent<ArTrackingSession>();
    session.cameraSource = Ref<PT_CameraRenderer>(&backdrop);
    session.arCamera = Ref<Camera>(&camera);

    GameObject& arGo = GameObject::Create("PT_ShareAR");
    arGo.AddComponent<AudioSource>(Synth::Preset("pop")).SetPlayOnAwake(false);
    auto& ar = arGo.AddComponent<PT_ShareAR>();
    ar.arSession = Ref<ArTrackingSession>(&session);
    ar.arCamera = Ref<Camera>(&camera);
    ar.cameraRenderer = RenderTexture::Make(L::kPhotoWidth, L::kPhotoHeight, "PT_Photo");
    // These are templates, not pets: nothing is instantiated here, and the index in ar.pets is the
    // pet number.
    for (int i = 0; i < pets::kPetCount; ++i) ar.pets.push_back(pet_templates::Pet(i, L::kPrintPetScale));
    ar.packAR = BuildTargets(ar);
    GameObject& placer = GameObject::Create("petPlacerNoTracker");
    placer.transform().SetPosition(L::kFreePetPlace);
    ar.petPlacerNoTracker = Ref<GameObject>(&placer);
    auto& move = GameObject::Create("PT_MoveMeshFull").AddComponent<PT_MoveMeshFull>();
    move.SetEnabled(false);
    ar.moveMesh = Ref<PT_MoveMeshFull>(&move);
    BuildScreens(ar);
}

}  // namespace pombo
