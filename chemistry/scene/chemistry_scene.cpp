// "Assets/Scenes/Chemistry/Chemistry.vexa": three big experiment cards and the way back to the app,
// with the loading overlay over everything.
#include "ads/nag_overlay.h"
#include "chemistry/menu/che_main.h"
#include "chemistry/scene/chemistry_scenes.h"
#include "chemistry/common/chemistry_art.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "ui/kit/kit_sounds.h"
#include "ui/kit/scene_kit.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;
using kit::Place;

namespace {

// Sizes in canvas units for the three cards. With a height of 400 and a step of 450, neighbouring
// cards leave a gap of 50, so a taller card needs a bigger step. kPicturePixels is the resolution
// asked of the picture getters, separate from the on-screen kPictureSize; the warm-up asks for the
// same 340, and another number here would make the scene draw pictures the warm-up has not
// prepared.
struct HubLayout {
    static constexpr Vec2 kCardSize{920, 400};
    static constexpr float kFirstCardY = 330;
    static constexpr float kCardStep = 450;
    static constexpr float kPictureSize = 340;
    static constexpr int kPicturePixels = 340;
    static constexpr Vec2 kBarSize{800, 70};
};

Color P(Rgba8 c) { return kit::FromPalette(c); }

// One row of the hub. operation names the button's object while title is what the player reads;
// picture is a getter that takes a size in pixels, and start is the Che_Main method a tap runs.
struct ExperimentCard {
    const char* operation;
    const char* title;
    TexturePtr (*picture)(int);
    Rgba8 color;
    void (Che_Main::*start)();
};

void ExperimentButton(Transform& canvas, const ExperimentCard& card, float y, Ref<Che_Main> hub) {
    // The handler holds a Ref and looks the hub up at tap time, so a tap after the hub has gone
    // does nothing. card.start is copied out because the card lives in an array local to
    // BuildChemistryScene.
    auto onClick = [hub, start = card.start] {
        if (auto* h = hub.get()) (h->*start)();
    };
    GameObject& button = kit::TextButton(canvas, card.operation, Place::Centered({0, y}, HubLayout::kCardSize), "", P(card.color),
                                         onClick);
    // The offset is measured from the card's left edge: 340 / 2 + 30 = 200 for the picture's
    // centre, which leaves a margin of 30.
    Transform& b = button.transform();
    GameObject& picture = kit::Rect(b, "Picture", Place::At({0, 0.5f}, {HubLayout::kPictureSize / 2 + 30, 0},
                                                          {HubLayout::kPictureSize, HubLayout::kPictureSize}));
    // The picture and the title lie over the button, so both give up raycasts; otherwise they
    // could catch the tap meant for it.
    kit::AddImage(picture, Color::White(), chemistry::SpriteOf(card.picture(HubLayout::kPicturePixels))).raycastTarget = false;
    GameObject& label = kit::Label(b, "Title", Place::At({1, 0.5f}, {-270, 0}, {500, 300}), card.title, 76, P(palette::kTextLight));
    label.GetComponent<Text>()->raycastTarget = false;
}

}  // namespace

// Che_Main is wired in two steps: the analytics as soon as both components exist, the loading
// parts at the end once the canvas has them. The buttons in between need only hubRef.
void BuildChemistryScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();  // reports the play time when the scene goes
    auto& cameraGo = GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    auto& camera = cameraGo.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = P(palette::kPrimary);
    cameraGo.transform().SetPosition({0, 0, -10});

    GameObject& hubGo = GameObject::Create("Che_Main");
    auto& analytics = hubGo.AddComponent<Che_Analytics>();
    auto& hub = hubGo.AddComponent<Che_Main>();
    hub.analytics = Ref<Che_Analytics>(analytics);
    Ref<Che_Main> hubRef(hub);
    kit::AddMusic(&hubGo.transform(), kit::KitSounds::Shared().chemistryMusic);

    GameObject& canvasGo = kit::Canvas("Canvas");
    Transform& canvas = canvasGo.transform();
    GameObject& background = kit::Rect(canvas, "Background", Place::Fill());
    // The gradient is just 8 by 256 pixels and Place::Fill stretches it over the canvas. It ends
    // in kPrimary, the same colour the camera clears to.
    GradientShape sky;
    sky.width = 8;
    sky.height = 256;
    sky.from = Rgba8::FromHex(0x7FD3FFFF);
    sky.to = palette::kPrimary;
    kit::AddImage(background, Color::White(), chemistry::SpriteOf(ProceduralCache::Shared().Get(sky)));
    kit::Label(canvas, "Title", Place::At({0.5f, 1}, {50, -200}, {840, 160}), "Zuvevo Zadidodor", 72, P(palette::kTextLight));
    kit::Label(canvas, "Subtitle", Place::At({0.5f, 1}, {0, -340}, {1000, 100}), "¡Elige un experimento!", 60,
               P(palette::kTextDark));

    const ExperimentCard cards[] = {
        {"StartVolcan", "Volcán", chemistry::VolcanoPicture, palette::kGameColors[0], &Che_Main::StartVolcan},
        {"StartSlime", "Slime", chemistry::SlimePicture, palette::kGameColors[3], &Che_Main::StartSlime},
        {"StartLavaLamp", "Lámpara de lava", chemistry::LavaLampPicture, palette::kGameColors[6], &Che_Main::StartLavaLamp},
    };
    // The cards land at y 330, -120 and -570, in the order of the array.
    float y = HubLayout::kFirstCardY;
    for (const auto& card : cards) {
        ExperimentButton(canvas, card, y, hubRef);
        y -= HubLayout::kCardStep;
    }
    kit::IconButton(canvas, "ReturnPombo", Place::At({0, 1}, {110, -110}, {150, 150}), Icon::House, P(palette::kAccent), [hubRef] {
        if (auto* h = hubRef.get()) h->ReturnPombo();
    });

    // The overlay is the last thing added to this canvas. It starts switched off with an empty
    // bar, and Che_Main keeps both parts for the launch.
    GameObject& loading = kit::Rect(canvas, "loadingUI", Place::Fill());
    kit::AddImage(loading, P(palette::kSecondary));
    kit::Label(loading.transform(), "Message", Place::Centered({0, 140}, {900, 200}), "Preparando el experimento…", 68,
               P(palette::kTextDark));
    Image& bar = kit::FillBar(loading.transform(), "loadingBar", Place::Centered({0, -60}, HubLayout::kBarSize),
                              P(palette::kWhite), P(palette::kAccent));
    bar.SetFillAmount(0);
    hub.loadingUI = Ref<GameObject>(loading);
    hub.loadingBar = Ref<Image>(bar);
    loading.SetActive(false);
    BuildNagOverlay(/*mostrarAlInicio=*/true);
}

}  // namespace pombo
