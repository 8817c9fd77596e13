// "MenuScene": the carousel at the top, the game tiles below, the brand's buttons and the audio switch
// at the bottom, and the loaders and popups over everything.
#include <functional>

#include "engine/audio/audio_listener.h"
#include "ads/nag_overlay.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "hub/check_internet_connection.h"
#include "hub/hub_scenes.h"
#include "hub/menu_principal_manager.h"
#include "hub/more_below_hint.h"
#include "ui/kit/kit_sounds.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;

namespace {

// Tuning of the menu's look, in reference pixels.
struct MenuLayout {
    static constexpr float kHeaderHeight = 180;
    static constexpr float kCarouselTop = 200;
    static constexpr float kCarouselHeight = 520;
    static constexpr float kPagerHeight = 60;
    // Works out to 200 + 520 + 60 + 30 = 810, measured down from the top of the canvas. Being a
    // sum, it follows a change to the carousel or pager height and keeps the 30 px gap above the
    // tiles.
    static constexpr float kTilesTop = kCarouselTop + kCarouselHeight + kPagerHeight + 30;
    // Used three times: as the height of the bar, as the base the hint stands on, and in the
    // bottom inset of the tile view. Raising it lifts the hint and shortens the tile view
    // together.
    static constexpr float kBottomBarHeight = 260;
    // A band of its own between the tiles and the bar, so the hint never sits over a tile's name.
    static constexpr float kHintBand = 130;
    static constexpr Vec2 kTileSize{440, 440};
    static constexpr float kTileSpacing = 40;
    static constexpr float kPagerDot = 40;
    static constexpr int kBarFont = 36;  // the longest label, "Privacidad", fits its 250 px button
};

Color P(Rgba8 c) { return kit::FromPalette(c); }

// A bobbing arrow under the tiles while a game is still out of sight below; it takes no touches.
void MoreGamesHint(Transform& canvas, ScrollRect& tiles) {
    // The holder is 120 px tall and starts 265 px up, inside the band from 260 to 390. The 100 px
    // pill is centred at 325, so even with the 14 px bob of MoreBelowHint it stays between 261 and
    // 389, clear of both the bar and the tiles.
    GameObject& holder = kit::Rect(canvas, "MoreGamesHint", Place::BottomBand(MenuLayout::kHintBand - 10, MenuLayout::kBottomBarHeight + 5));
    GameObject& pill = kit::Panel(holder.transform(), "Hint", Place::Centered({0, 0}, {600, 100}), P(palette::kTextDark).WithAlpha(0.85f), 50);
    // The text box is 110 px narrower than the pill and shifted 40 px left, which leaves 15 px
    // free on the left and 95 px on the right for the arrow.
    kit::Label(pill.transform(), "Label", Place{{0, 0}, {1, 1}, {-40, 0}, {-110, 0}}, "Más juegos abajo", 42, P(palette::kTextLight));
    kit::Label(pill.transform(), "Arrow", Place::At({1, 0.5f}, {-75, 0}, {80, 80}), "▼", 52, P(palette::kSecondary));
    // Without this the pill's image would catch taps and drags meant for whatever lies under it.
    for (auto* image : pill.GetComponentsInChildren<Image>()) image->raycastTarget = false;
    // The component sits on the holder and not on the pill it shows and hides. The holder stays
    // active, so Update keeps running while the pill is hidden and can bring it back.
    auto& hint = holder.AddComponent<MoreBelowHint>();
    hint.scroll = Ref<ScrollRect>(tiles);
    hint.hint = Ref<GameObject>(pill);
    pill.SetActive(false);
}

void MainCamera() {
    auto& go = GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<Camera>();
    cam.orthographic = true;
    cam.backgroundColor = P(palette::kBackground);
    // The UI and world content sit around z = 0, so the camera is pulled back to keep them in
    // front of it.
    go.transform().SetPosition({0, 0, -10});
}

// The manager gets a recipe for a page and not a finished one, because the number of banners is
// known only once the catalogue has been read. The picture is a child of the page, inset by 20 px
// at the sides and 10 px above and below, so neighbouring pages show a gap while the page itself
// still fills the view. The button starts with no action.
Template BannerPageTemplate() {
    return {"BannerPage", [](Transform* parent) -> GameObject& {
                GameObject& page = kit::Rect(*parent, "BannerPage", Place::Fill());
                GameObject& picture = kit::Rect(page.transform(), "Picture", Place{{0, 0}, {1, 1}, {0, 0}, {-40, -20}});
                auto& raw = picture.AddComponent<RawImage>();
                // White is the neutral tint: a texture set later shows in its own colours.
                raw.color = Color::White();
                kit::AddButton(picture, nullptr);
                return page;
            }};
}

// A dot has two discs: a faint one that is always visible and receives the taps, and a coloured
// one on top that the Toggle shows only while it is on. The dot joins no ToggleGroup here; the
// group lives on the pager row built in Carousel.
Template PagerDotTemplate() {
    return {"PagerDot", [](Transform* parent) -> GameObject& {
                GameObject& dot = kit::Rect(*parent, "PagerDot", Place::Centered({0, 0}, {MenuLayout::kPagerDot, MenuLayout::kPagerDot}));
                auto& bg = kit::AddImage(dot, P(palette::kTextDark).WithAlpha(0.25f), kit::DiscSprite(64));
                auto& toggle = dot.AddComponent<Toggle>();
                toggle.targetGraphic = &bg;
                GameObject& mark = kit::Rect(dot.transform(), "On", Place::Fill());
                auto& markImage = kit::AddImage(mark, P(palette::kPrimary), kit::DiscSprite(64));
                // The upper disc covers the whole dot, so it must let touches through to the disc
                // below.
                markImage.raycastTarget = false;
                toggle.graphic = &markImage;
                return dot;
            }};
}

// Unlike a banner page, the tile carries the picture and the button on its own root object. Its
// size matches the cell size of the grid in Tiles, which decides the final size, so both read
// kTileSize.
Template GameTileTemplate() {
    return {"GameTile", [](Transform* parent) -> GameObject& {
                GameObject& tile = kit::Rect(*parent, "GameTile", Place::Centered({0, 0}, MenuLayout::kTileSize));
                auto& raw = tile.AddComponent<RawImage>();
                raw.color = Color::White();
                kit::AddButton(tile, nullptr);
                return tile;
            }};
}

// Returns the full-screen cover so that the caller can add its bar and choose whether it starts
// visible. The opaque image hides the menu and keeps touches from reaching it.
GameObject& Overlay(Transform& canvas, const std::string& name, const std::string& message) {
    GameObject& overlay = kit::Rect(canvas, name, Place::Fill());
    kit::AddImage(overlay, P(palette::kPrimary));
    kit::Label(overlay.transform(), "Title", Place::Centered({0, 200}, {900, 200}), message, 96, P(palette::kTextLight));
    return overlay;
}

// A button's action on the manager, doing nothing once the manager is gone.
std::function<void()> Call(Ref<MenuPrincipalManager> m, void (MenuPrincipalManager::*op)()) {
    // The Ref is copied into the closure and tested at each press, not when the button is built.
    // Only methods without parameters fit here, so handlers such as OnGameClick, which need an
    // argument, cannot be bound this way.
    return [m, op] {
        if (m) (m.get()->*op)();
    };
}

// The banner carousel with its pager, and the banner shown while the catalogue has none.
void Carousel(Transform& canvas, MenuPrincipalManager& manager) {
    // The pivot is on the top edge, so the offset of -200 places that edge directly and the band
    // covers 200 to 720 px from the top.
    GameObject& carousel = kit::Rect(canvas, "myHorixontalScrollSnapRef",
                                     Place{{0, 1}, {1, 1}, {0, -MenuLayout::kCarouselTop}, {0, MenuLayout::kCarouselHeight}, {0.5f, 1}});
    kit::AddImage(carousel, Color(1, 1, 1, 0.01f));  // takes the swipes
    // Pages beside the current one lie outside this rectangle and would be drawn across the canvas
    // without the mask.
    carousel.AddComponent<RectMask2D>();
    GameObject& bannerContainer = kit::Rect(carousel.transform(), "BannerContainer", Place::Fill());
    auto& scroll = carousel.AddComponent<ScrollRect>();
    scroll.content = &kit::RectOf(bannerContainer);
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    auto& snap = carousel.AddComponent<ScrollSnap>();
    snap.scrollRect = &scroll;

    // Starts where the carousel ends, at 720 px, and reaches 780 px. It is a sibling of the
    // carousel, since inside it the mask would cut the dots off.
    GameObject& pager = kit::Rect(canvas, "ContentPage",
                                  Place{{0, 1}, {1, 1}, {0, -(MenuLayout::kCarouselTop + MenuLayout::kCarouselHeight)},
                                        {0, MenuLayout::kPagerHeight}, {0.5f, 1}});
    pager.AddComponent<ToggleGroup>();
    auto& pagerRow = pager.AddComponent<HorizontalLayoutGroup>();
    pagerRow.spacing = {24, 0};
    snap.pagerContainer = &pager.transform();

    // Lies over the carousel band as a sibling created later, so it draws above the carousel and
    // does not move with a swipe. It is 500 px tall, 20 less than the band, and 20 px in from each
    // side.
    GameObject& bannerDefault = kit::Panel(canvas, "bannerDefault",
                                           Place{{0, 1}, {1, 1}, {0, -MenuLayout::kCarouselTop}, {-40, MenuLayout::kCarouselHeight - 20}, {0.5f, 1}},
                                           P(palette::kSecondary));
    kit::Label(bannerDefault.transform(), "Message", Place::Fill(), "¡Descubre los juguetes Tintoya!", 70, P(palette::TextOn(palette::kSecondary)));
    kit::AddButton(bannerDefault, Call(Ref<MenuPrincipalManager>(manager), &MenuPrincipalManager::OnPublishClickDefault));
    bannerDefault.SetActive(false);

    manager.myBannerImageRef = BannerPageTemplate();
    manager.BannerContainer = &kit::RectOf(bannerContainer);
    manager.bannerDefault = &bannerDefault;
    manager.myPagerRef = PagerDotTemplate();
    manager.PagerContainer = &pager.transform();
    manager.myHorixontalScrollSnapRef = &snap;
}

// The scrolling grid of game tiles.
void Tiles(Transform& canvas, MenuPrincipalManager& manager) {
    // The bottom inset is 260 + 130 = 390 px, the bar plus the hint band.
    const float tilesBottom = MenuLayout::kBottomBarHeight + MenuLayout::kHintBand;
    // The view is stretched over the canvas, then cut and shifted to get unequal insets. Its
    // height shrinks by 810 + 390 = 1200, which alone would take 600 from each end; moving the
    // centre by -405 + 195 = -210 turns that into 810 at the top and 390 at the bottom.
    GameObject& tilesView = kit::Rect(canvas, "Games", Place{{0, 0}, {1, 1}, {0, -MenuLayout::kTilesTop / 2 + tilesBottom / 2},
                                                           {0, -(MenuLayout::kTilesTop + tilesBottom)}});
    // The nearly invisible image lets a drag begin in the gaps between tiles as well as on a tile.
    kit::AddImage(tilesView, Color(1, 1, 1, 0.01f));
    tilesView.AddComponent<RectMask2D>();
    // Starts with no height and is pinned by its top edge, so it grows downwards as tiles are
    // added and the first row stays in place.
    GameObject& tiles = kit::Rect(tilesView.transform(), "gamePrefabContainer", Place{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto& grid = tiles.AddComponent<GridLayoutGroup>();
    grid.cellSize = MenuLayout::kTileSize;
    grid.spacing = {MenuLayout::kTileSpacing, MenuLayout::kTileSpacing};
    // Two columns take 440 + 40 + 440 = 920 px of width.
    grid.columns = 2;
    grid.paddingTop = 10;
    auto& tileScroll = tilesView.AddComponent<ScrollRect>();
    tileScroll.content = &kit::RectOf(tiles);
    tileScroll.horizontal = false;
    tileScroll.vertical = true;
    tileScroll.movementType = ScrollRect::MovementType::Clamped;
    MoreGamesHint(canvas, tileScroll);

    manager.myGamePrefab = GameTileTemplate();
    manager.gamePrefabContainer = &kit::RectOf(tiles);
}

// The brand's three buttons and the audio switch.
void BottomBar(Transform& canvas, MenuPrincipalManager& manager) {
    const Ref<MenuPrincipalManager> m(manager);
    GameObject& bar = kit::Rect(canvas, "BottomBar", Place::BottomBand(MenuLayout::kBottomBarHeight));
    // The three buttons are 265 px apart and 250 px wide, which leaves 15 px between them. They
    // are placed from the left edge and the audio switch from the right, so extra canvas width
    // opens up in the middle.
    kit::TextButton(bar.transform(), "ClickRateUs", Place::At({0.0f, 0.5f}, {150, 0}, {250, 150}), "Califica", P(palette::kAccent),
                    Call(m, &MenuPrincipalManager::ClickRateUs), MenuLayout::kBarFont);
    kit::TextButton(bar.transform(), "ClickConoceMasProductos", Place::At({0.0f, 0.5f}, {415, 0}, {250, 150}), "Productos",
                    P(palette::kSecondary), Call(m, &MenuPrincipalManager::ClickConoceMasProductos), MenuLayout::kBarFont);
    kit::TextButton(bar.transform(), "ClickAvisoDePrivacidad", Place::At({0.0f, 0.5f}, {680, 0}, {250, 150}), "Privacidad",
                    P(palette::kPrimary), Call(m, &MenuPrincipalManager::ClickAvisoDePrivacidad), MenuLayout::kBarFont);
    GameObject& audio = kit::Rect(bar.transform(), "myToggleAudioRef", Place::At({1.0f, 0.5f}, {-130, 0}, {200, 100}));
    auto& track = kit::AddImage(audio, Color::White(), kit::RoundedSprite(200, 100, 50));
    auto& audioToggle = audio.AddComponent<Toggle>();
    audioToggle.targetGraphic = &track;
    // Turns off the toggle's own state tinting, which leaves the track's colour to be set from
    // outside.
    audioToggle.transition = Selectable::Transition::None;
    // The new value is ignored. ClickAudio runs first, so the pause test below sees the state
    // after the click.
    audioToggle.onValueChanged.AddListener([m](bool) {
        if (m) m->ClickAudio();
        if (!vexa::AudioListener::pause()) kit::PlayTap();  // heard when the sound comes back on
    });
    // The starting offset of 60 equals the manager's kKnobX. Knob and icon ignore touches, so a
    // tap on them still lands on the track that owns the toggle.
    GameObject& knob = kit::Rect(audio.transform(), "Background", Place::Centered({60, 0}, {84, 84}));
    kit::AddImage(knob, Color::White(), kit::DiscSprite(84)).raycastTarget = false;
    GameObject& speaker = kit::Rect(knob.transform(), "Icon", Place{{0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0}});
    kit::AddImage(speaker, P(palette::kTextDark), kit::IconSprite(Icon::SpeakerOn, 84)).raycastTarget = false;

    manager.myToggleAudioRef = &audioToggle;
}

// The new-version and no-connection popups, hidden until needed.
void Popups(Transform& canvas, MenuPrincipalManager& manager) {
    // PopupCard returns the card, which takes the contents, and hands back the popup's root
    // through this pointer. The root is what gets shown and hidden.
    GameObject* versionRoot = nullptr;
    GameObject& versionCard = kit::PopupCard(canvas, "popUpCheckIVersion", {900, 700}, "¡Hay una versión nueva!", &versionRoot);
    kit::Label(versionCard.transform(), "Message", Place::Centered({0, 40}, {800, 200}), "Actualiza Pombo para seguir jugando.", 48,
               P(palette::kTextDark));
    kit::TextButton(versionCard.transform(), "GoToUpdateApp", Place::At({0.5f, 0}, {0, 140}, {520, 160}), "Actualizar",
                    P(palette::kSuccess), Call(Ref<MenuPrincipalManager>(manager), &MenuPrincipalManager::GoToUpdateApp));
    versionRoot->SetActive(false);

    // The watchdog has an object of its own outside the popup, so hiding the popup does not stop
    // it.
    auto& watchdog = GameObject::Create("CheckInternetConnection").AddComponent<CheckInternetConnection>();
    GameObject* netRoot = nullptr;
    GameObject& netCard = kit::PopupCard(canvas, "popUpCheckInternetConnection", {900, 700}, "Sin conexión", &netRoot);
    kit::Label(netCard.transform(), "Message", Place::Centered({0, 40}, {800, 220}), "Conéctate a internet para jugar con Pombo.", 48,
               P(palette::kTextDark));
    kit::TextButton(netCard.transform(), "ButtonAccept", Place::At({0.5f, 0}, {0, 140}, {520, 160}), "Aceptar", P(palette::kPrimary),
                    [w = Ref<CheckInternetConnection>(watchdog)] {
                        if (w) w->ButtonAccept();
                    });
    netRoot->SetActive(false);
    // The watchdog receives the root, not the card, and the manager is given no reference to this
    // popup.
    watchdog.popUpCheckInternetConnection = netRoot;

    manager.popUpCheckIVersion = versionRoot;
}

// The game loader (hidden) and the start-up loader (shown), over everything.
void Loaders(Transform& canvas, MenuPrincipalManager& manager) {
    // Created before the start-up loader, so it lies beneath that one while both are on the
    // canvas.
    GameObject& miniLoaderGame = Overlay(canvas, "miniLoaderGame", "¡A jugar!");
    Image& loaderBarGame = kit::FillBar(miniLoaderGame.transform(), "loaderBarGame", Place::Centered({0, -200}, {800, 70}),
                                        P(palette::kTextLight).WithAlpha(0.4f), P(palette::kAccent));
    miniLoaderGame.SetActive(false);
    // Left active, so it covers the menu from the start, while the carousel and tiles are still
    // empty.
    GameObject& miniLoader = Overlay(canvas, "miniLoader", "Pombo");
    Image& loaderBar = kit::FillBar(miniLoader.transform(), "loaderBar", Place::Centered({0, -200}, {800, 70}),
                                    P(palette::kTextLight).WithAlpha(0.4f), P(palette::kAccent));

    manager.miniLoader = &miniLoader;
    manager.loaderBar = &loaderBar;
    manager.miniLoaderGame = &miniLoaderGame;
    manager.loaderBarGame = &loaderBarGame;
}

}  // namespace

// Siblings on the canvas draw in creation order, so the order of these calls is also the layering:
// background first, then the menu, popups above it and loaders last. Moving a call changes what
// covers what.
void BuildMenuScene(Scene&) {
    MainCamera();
    kit::AddMusic(nullptr, kit::KitSounds::Shared().menuMusic);
    GameObject& canvasGo = kit::Canvas("Canvas");
    Transform& canvas = canvasGo.transform();
    kit::Panel(canvas, "Background", Place::Fill(), P(palette::kBackground));
    kit::Label(canvas, "Header", Place::TopBand(MenuLayout::kHeaderHeight, 20), "Pombo", 110, P(palette::kPrimary));

    // Created before the widgets because their handlers hold a Ref to it. Its widget fields are
    // filled by the five calls below, so they are not yet set when AddComponent returns.
    auto& manager = GameObject::Create("MenuPrincipalManager").AddComponent<MenuPrincipalManager>();
    Carousel(canvas, manager);
    Tiles(canvas, manager);
    BottomBar(canvas, manager);
    Popups(canvas, manager);
    Loaders(canvas, manager);
    // No nag in the first menu after a launch; one each time the child comes back to it.
    BuildNagOverlay(/*mostrarAlInicio=*/true);
}

}  // namespace pombo
