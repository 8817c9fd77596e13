// "RezIzivLoader.vexa" (a title over a filling bar while the menu loads) and "RezIzivMenu.vexa":
// the story, the three level tiles, the mode chooser, the graphics tiers and the loading panel,
// landscape, in the app's palette.
#include "reziziv/scene/shooter_menu_scenes.h"

#include "ads/nag_overlay.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "reziziv/menu/tl_loader.h"
#include "reziziv/menu/tl_main_menu.h"
#include "reziziv/menu/tl_menu_pictures.h"
#include "reziziv/scene/sound_manager_builder.h"
#include "services/check_time_game.h"
#include "services/scene_addresses.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;

namespace {

Color P(Rgba8 c) { return kit::FromPalette(c); }

// An orthographic camera set back to z = -10, so that content at z = 0 lies in front of it. Its
// background colour fills whatever the canvas leaves open.
void Camera2D(Rgba8 background) {
    auto& go = GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    auto& camera = go.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = P(background);
    go.transform().SetPosition({0, 0, -10});
}

// Four texts but only two slides: BuildStory gives the menu the texts and the two text boxes
// separately, so a text is not tied to a slide here.
const char* const kStory[4] = {
    "¡Oh, no! Los juguetes del cuarto cobraron vida y están haciendo travesuras.",
    "El oso, los dinosaurios y el payaso Jijo quieren dejar todo sin color.",
    "Tú tienes las pinturas mágicas: pistola, aerógrafo, stickers y puntas locas.",
    "¡Llena cada cuarto de colores y devuelve los juguetes a su lugar! ¿Listo?",
};

// A story page: its picture and a text box under it.
GameObject& Slide(Transform& parent, const std::string& name, int page, Ref<Text>* textBox) {
    GameObject& slide = kit::Rect(parent, name, Place::Fill());
    Transform& s = slide.transform();
    GameObject& picture = kit::Rect(s, "Picture", Place::Centered({0, 170}, {reziziv::kStoryPictureWidth, reziziv::kStoryPictureHeight}));
    // The picture is no raycast target, so it does not catch taps meant for what lies around or
    // behind it.
    kit::AddImage(picture, Color::White(), Sprite::FromTexture(reziziv::StoryPicture(page))).raycastTarget = false;
    // Left empty on purpose: the text box goes back through `textBox`, and the menu receives it
    // together with the story texts.
    GameObject& text = kit::Label(s, "Text", Place::Centered({0, -250}, {1500, 220}), "", 54, P(palette::kTextDark));
    *textBox = Ref<Text>(*text.GetComponent<Text>());
    return slide;
}

// Builds the story panel and stores its parts in the menu's fields. The buttons capture a Ref, not
// the menu itself, and test it on each press, so a press after the menu is gone does nothing. The
// other builders below use the same pattern.
void BuildStory(Transform& canvas, TL_MainMenu& main, Ref<TL_MainMenu> ref) {
    GameObject& history = kit::Rect(canvas, "history", Place::Fill());
    kit::AddImage(history, P(palette::kBackground));
    Transform& h = history.transform();
    Ref<Text> first, second;
    // Both slides fill the panel and are made before the buttons; siblings made later lie on top,
    // so "Siguiente" and "Saltar" stay visible and can be tapped.
    GameObject& firstSlide = Slide(h, "firstSlide", 0, &first);
    GameObject& secondSlide = Slide(h, "secondSlide", 1, &second);
    kit::TextButton(h, "NextIndex", Place::At({1, 0}, {-230, 110}, {340, 140}), "Siguiente", P(palette::kAccent), [ref] {
        if (auto* m = ref.get()) m->NextIndex();
    });
    kit::TextButton(h, "Skip", Place::At({0, 0}, {190, 110}, {280, 120}), "Saltar", P(palette::kSecondary), [ref] {
        if (auto* m = ref.get()) m->Skip();
    }, 48);
    main.history = Ref<GameObject>(history);
    main.firstSlide = Ref<GameObject>(firstSlide);
    main.secondSlide = Ref<GameObject>(secondSlide);
    main.textoHistoria1Txt = first;
    main.textoHistoria2Txt = second;
    main.textoHistoria1 = kStory[0];
    main.textoHistoria2 = kStory[1];
    main.textoHistoria3 = kStory[2];
    main.textoHistoria4 = kStory[3];
    // Slides and panel are hidden one by one, so showing the story takes two steps: activate the
    // panel, then the slide wanted. Activating the panel alone shows its plain background and the
    // buttons.
    firstSlide.SetActive(false);
    secondSlide.SetActive(false);
    history.SetActive(false);
}

// Lays out the three level tiles and fills the menu's numbered fields. The arrays of pointers to
// those fields let one loop do it: pass i writes level(i+1)Img and level(i+1)ImgPass, so the
// arrays must keep the order of the levels.
void BuildLevels(Transform& menu, TL_MainMenu& main, Ref<TL_MainMenu> ref) {
    const Rgba8 rooms[3] = {palette::kAccent, palette::kGameColors[3], palette::kGameColors[6]};
    Ref<Image>* images[3] = {&main.level1Img, &main.level2Img, &main.level3Img};
    Ref<GameObject>* badges[3] = {&main.level1ImgPass, &main.level2ImgPass, &main.level3ImgPass};
    for (int i = 0; i < 3; ++i) {
        // Copied into the tile's handler below, since this string ends with the loop pass.
        const std::string address = TL_MainMenu::LevelAddress(i + 1);
        if (i > 0) {  // under the tile while it is hidden: what it takes to open it
            // The tiles stand at x = -540, 0 and 540; at 440 wide that leaves a gap of 100. This
            // card has the same place and size as the tile made after it, so a visible tile covers
            // it completely. Move or resize them together.
            GameObject& locked = kit::Panel(menu, "Locked" + std::to_string(i + 1), Place::Centered({-540.f + i * 540.f, 40}, {440, 500}),
                                            Color(1, 1, 1, 0.35f), 130);
            kit::Label(locked.transform(), "Name", Place::At({0.5f, 0.5f}, {0, 60}, {400, 110}), "Nivel " + std::to_string(i + 1), 68,
                       P(palette::kTextLight));
            // The hint names the level before this one: with i = 1 the card reads "Nivel 2" and
            // the hint "Termina el nivel 1".
            kit::Label(locked.transform(), "Hint", Place::At({0.5f, 0.5f}, {0, -80}, {380, 160}),
                       "Termina el nivel " + std::to_string(i), 44, P(palette::kTextDark));
        }
        GameObject& tile = kit::TextButton(menu, "Level" + std::to_string(i + 1), Place::Centered({-540.f + i * 540.f, 40}, {440, 500}),
                                           "", P(rooms[i]), [ref, address] {
                                               if (auto* m = ref.get()) m->PressLvl(address);
                                           });
        *images[i] = Ref<Image>(*tile.GetComponent<Image>());
        Transform& t = tile.transform();
        GameObject& picture = kit::Rect(t, "Picture", Place::At({0.5f, 1}, {0, -190}, {300, 300}));
        // The picture lies on top of the tile's button, so it must let taps through to it; the
        // name label below does the same.
        kit::AddImage(picture, Color::White(), Sprite::FromTexture(reziziv::LevelTilePicture(i + 1))).raycastTarget = false;
        GameObject& name = kit::Label(t, "Name", Place::At({0.5f, 0}, {0, 80}, {400, 110}), "Nivel " + std::to_string(i + 1), 68,
                                      P(palette::TextOn(rooms[i])));
        name.GetComponent<Text>()->raycastTarget = false;
        GameObject& badge = kit::Panel(tile.transform(), "Pass", Place::At({1, 1}, {-40, -40}, {150, 150}), P(palette::kSuccess), 75);
        kit::Label(badge.transform(), "Check", Place::Fill(), "¡Listo!", 34, P(palette::kTextLight));
        *badges[i] = Ref<GameObject>(badge);
        // The menu reaches the badge through its levelNImgPass field, so a passed level can be
        // marked later by activating it.
        badge.SetActive(false);
        // Only the first tile starts visible. Levels 2 and 3 show their locked card until their
        // tile is activated, so opening a level needs no change to the card.
        if (i > 0) tile.SetActive(false);
    }
}

// The three arrays run in parallel, with 0 for low, 1 for medium and 2 for high: the label, the
// method a press calls and the menu field that receives the button's image. Reordering one alone
// would make a button set a different tier from the one it names.
void BuildQuality(Transform& menu, TL_MainMenu& main, Ref<TL_MainMenu> ref) {
    kit::Label(menu, "QualityTitle", Place::At({0.5f, 0}, {-560, 110}, {360, 100}), "Gráficos:", 52, P(palette::kTextLight));
    const char* names[3] = {"Baja", "Media", "Alta"};
    void (TL_MainMenu::*set[3])() = {&TL_MainMenu::SetLowGraphics, &TL_MainMenu::SetMidGraphics, &TL_MainMenu::SetHighGraphics};
    Ref<Image>* images[3] = {&main.lowImg, &main.midImg, &main.highImg};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -250, 30 and 310; with a width of 250 the buttons stand 30 apart, to
        // the right of the title. The handler copies the method pointer, as the array is gone once
        // this function returns.
        GameObject& b = kit::TextButton(menu, std::string("Quality") + names[i], Place::At({0.5f, 0}, {-250.f + i * 280.f, 110}, {250, 110}),
                                        names[i], Color::White(), [ref, f = set[i]] {
                                            if (auto* m = ref.get()) (m->*f)();
                                        }, 48);
        *images[i] = Ref<Image>(*b.GetComponent<Image>());
    }
}

void BuildModes(Transform& canvas, TL_MainMenu& main, Ref<TL_MainMenu> ref) {
    // PopupCard returns the card and gives the whole popup back through this pointer. Content goes
    // on the card, but showing and hiding must use the root, or the part of the popup around the
    // card would stay behind.
    GameObject* root = nullptr;
    GameObject& card = kit::PopupCard(canvas, "gameModeUI", {1300, 640}, "¿Cómo quieres jugar?", &root);
    // One row for each button: the object's name, the text the child sees, the colour and the menu
    // method a press calls. Keeping them in a row means a new mode cannot mix up label and action.
    struct Mode {
        const char* name;
        const char* label;
        Rgba8 color;
        void (TL_MainMenu::*choose)();
    };
    const Mode modes[3] = {
        {"SetJoystickAndPlay", "Tocar", palette::kGameColors[5], &TL_MainMenu::SetJoystickAndPlay},
        {"Set360", "Girar 360°", palette::kGameColors[3], &TL_MainMenu::Set360},
        {"SetVR", "Visor VR", palette::kGameColors[6], &TL_MainMenu::SetVR},
    };
    // The centres fall at -400, 0 and 400; with buttons 360 wide that leaves 40 between them
    // inside the 1300 wide card.
    for (int i = 0; i < 3; ++i)
        kit::TextButton(card.transform(), modes[i].name, Place::Centered({-400.f + i * 400.f, -40}, {360, 200}), modes[i].label,
                        P(modes[i].color), [ref, f = modes[i].choose] {
                            if (auto* m = ref.get()) (m->*f)();
                        }, 56);
    // Shared by the close button and the menu's gameModeUI, so both act on the same root.
    Ref<GameObject> popup(*root);
    kit::IconButton(card.transform(), "CloseModes", Place::At({1, 1}, {-60, -60}, {110, 110}), Icon::Close, P(palette::kAccent), [popup] {
        if (auto* p = popup.get()) p->SetActive(false);
    });
    main.gameModeUI = popup;
    root->SetActive(false);
}

// Builds the full-screen loading panel. The bars and the panel go to the loader, which owns the
// progress display, while the way back goes through the menu; hence the two different parameters.
void BuildLoading(Transform& canvas, TL_LoadGame& loader, Ref<TL_MainMenu> ref) {
    GameObject& loading = kit::Rect(canvas, "loadingUI", Place::Fill());
    kit::AddImage(loading, P(palette::kSecondary));
    Transform& l = loading.transform();
    kit::Label(l, "Message", Place::Centered({0, 200}, {1200, 160}), "Preparando el cuarto de juguetes…", 64, P(palette::kTextDark));
    Image& bar = kit::FillBar(l, "loadingBar", Place::Centered({0, 20}, {1000, 70}), P(palette::kWhite), P(palette::kAccent));
    Image& paint = kit::FillBar(l, "paintBar", Place::Centered({0, -110}, {1000, 70}), P(palette::kWhite), P(palette::kGameColors[6]));
    // The two bars start at opposite ends: loadingBar is empty and paintBar full.
    bar.SetFillAmount(0);
    paint.SetFillAmount(1);
    kit::IconButton(l, "LoadingBack", Place::At({0, 1}, {110, -110}, {150, 150}), Icon::House, P(palette::kAccent), [ref] {
        if (auto* m = ref.get()) m->ReturnPombo();  // a level that does not load leaves the panel up: never a dead end
    });
    loader.loadingUI = Ref<GameObject>(loading);
    loader.loadingBar = Ref<Image>(bar);
    loader.paintBar = Ref<Image>(paint);
    loading.SetActive(false);
}

}  // namespace

// The entry scene has no buttons: it shows a title and one bar, and TL_Loader gets that bar to
// work with. The bar must exist before the loader's field can be set, so the component comes last.
void BuildShooterLoaderScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();
    Camera2D(palette::kPrimary);
    GameObject& canvasGo = kit::Canvas("Canvas", 0, true);
    Transform& canvas = canvasGo.transform();
    kit::Panel(canvas, "Background", Place::Fill(), P(palette::kPrimary));
    kit::Label(canvas, "Title", Place::Centered({0, 160}, {1200, 220}), "Rez Iziv", 140, P(palette::kTextLight));
    // Despite its name this is a filling bar, not a full-screen fade; it starts at zero.
    Image& fade = kit::FillBar(canvas, "fondoFade", Place::Centered({0, -120}, {900, 70}), P(palette::kWhite), P(palette::kSecondary));
    fade.SetFillAmount(0);
    auto& loader = GameObject::Create("TL_Loader").AddComponent<TL_Loader>();
    loader.fondoFade = Ref<Image>(fade);
}

// The loader and the menu component come first, because the builders write into their fields and
// the button handlers capture a Ref to the menu. The panels then go onto the canvas in the order
// menu, story, mode chooser, loading, so each later one lies over those before it when several are
// shown.
void BuildShooterMenuScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();
    Camera2D(palette::kPrimary);
    GameObject& canvasGo = kit::Canvas("Canvas", 0, true);
    Transform& canvas = canvasGo.transform();
    kit::Panel(canvas, "Background", Place::Fill(), P(palette::kPrimary));

    GameObject& mainGo = GameObject::Create("TL_MainMenu");
    auto& loader = mainGo.AddComponent<TL_LoadGame>();
    auto& main = mainGo.AddComponent<TL_MainMenu>();
    // The menu and the loader sit on the same object; this link is how the menu reaches the
    // loading panel's owner.
    main.loadGame = Ref<TL_LoadGame>(loader);
    Ref<TL_MainMenu> ref(main);

    GameObject& menu = kit::Rect(canvas, "menu", Place::Fill());
    Transform& m = menu.transform();
    kit::Label(m, "Title", Place::At({0.5f, 1}, {0, -110}, {1200, 160}), "Rez Iziv", 110, P(palette::kTextLight));
    kit::Label(m, "Subtitle", Place::At({0.5f, 1}, {0, -230}, {1200, 90}), "¡Elige un cuarto!", 56, P(palette::kTextDark));
    kit::IconButton(m, "ReturnPombo", Place::At({0, 1}, {110, -110}, {150, 150}), Icon::House, P(palette::kAccent), [ref] {
        if (auto* x = ref.get()) x->ReturnPombo();
    });
    BuildLevels(m, main, ref);
    BuildQuality(m, main, ref);
    // Made before the button, since the button's handler captures it and its soundBtn field
    // receives the button's icon.
    TL_SoundManager& sounds = reziziv::BuildShooterSoundManager();
    Ref<TL_SoundManager> soundsRef(sounds);
    GameObject& soundBtn = kit::IconButton(m, "SoundBtn", Place::At({1, 1}, {-110, -110}, {150, 150}), Icon::SpeakerOn,
                                           P(palette::kAccent), [soundsRef] {
                                               if (auto* s = soundsRef.get()) {
                                                   s->ButtonPress();
                                                   s->MuteUnmute();
                                               }
                                           });
    // The glyph takes the tint, so the button's own colour stays behind it.
    sounds.soundBtn = Ref<Image>(soundBtn.transform().Find("Icon")->gameObject().GetComponent<Image>());
    main.menu = Ref<GameObject>(menu);
    // The story, the mode chooser and the loading panel are built hidden too, so of these four
    // nothing shows until one is activated.
    menu.SetActive(false);

    BuildStory(canvas, main, ref);
    BuildModes(canvas, main, ref);
    BuildLoading(canvas, loader, ref);
    BuildLandscapeNagOverlay();
}

// The loader and the menu are registered by address, and the menu a second time by name. Each
// entry has its own check, so calling this again adds no duplicates and an entry already present
// is left as it is.
void RegisterShooterMenuScenes(SceneCatalogue& catalogue) {
    if (!catalogue.FindByAddress(scenes::kShooter)) catalogue.AddAddressedScene(scenes::kShooter, BuildShooterLoaderScene);
    if (!catalogue.FindByAddress(kShooterMenuAddress)) catalogue.AddAddressedScene(kShooterMenuAddress, BuildShooterMenuScene);
    // The same menu as a build scene, for the VR levels' way back.
    if (!catalogue.FindByName(kShooterMenuVrScene)) catalogue.AddBuildScene(kShooterMenuVrScene, BuildShooterMenuScene);
}

}  // namespace pombo
