// The level's screens, laid out on the 1920 x 1080 landscape reference.
#include "reziziv/scene/level_hud.h"

#include <string>

#include "engine/physics3d/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "reziziv/camera/tl_camera_movement.h"
#include "reziziv/camera/tl_joystick.h"
#include "reziziv/camera/tl_joystick2.h"
#include "reziziv/common/shooter_names.h"
#include "reziziv/hud/nearest_monster_pointer.h"
#include "reziziv/hud/pointer_arrow.h"
#include "reziziv/hud/ta_lost.h"
#include "reziziv/hud/tl_pointer.h"
#include "reziziv/hud/tl_shoot_button.h"
#include "reziziv/hud/tlui_manager.h"
#include "reziziv/level/tl_main_game.h"
#include "reziziv/player/tl_player.h"
#include "reziziv/player/tl_weap_grab.h"
#include "reziziv/powers/tl_super_power.h"
#include "ui/kit/scene_kit.h"

namespace pombo::reziziv {

using namespace vexa;
using kit::Place;

namespace {

Color P(Rgba8 c) { return kit::FromPalette(c); }

// Wraps a raw pointer in a Ref, so the assignments below need not spell out the type.
template <class T>
Ref<T> R(T* t) {
    return Ref<T>(t);
}

// Binds a method without arguments to a button. The closure keeps a Ref and asks it for the target
// at each call, so a press does nothing once the Ref gives null.
template <class T>
std::function<void()> Call(T* target, void (T::*op)()) {
    return [ref = Ref<T>(target), op] {
        if (T* t = ref.get()) (t->*op)();
    };
}

const Color kCard = Color(1, 1, 1, 0.95f);
// Small enough that at the pointer's border (0.45 of the canvas from the centre) no part leaves the screen.
constexpr float kPointerArrowSide = 120;

// Builds a hidden full-screen root with a dimming layer and the card on top. It returns the inner
// card, to which callers add their content; the object to switch on and off is its parent, which
// is why Panels stores transform().parent() in the HUD.
GameObject& Card(Transform& parent, const std::string& name, const std::string& title, Color titleColor, Vec2 size) {
    GameObject& root = kit::Rect(parent, name, Place::Fill());
    kit::Panel(root.transform(), "Dim", Place::Fill(), Color(0, 0, 0, 0.45f));
    GameObject& card = kit::Panel(root.transform(), "Card", Place::Centered({0, 0}, size), kCard, 48);
    kit::Label(card.transform(), "Title", Place::At({0.5f, 1}, {0, -110}, {size.x - 80, 150}), title, 92, titleColor);
    root.SetActive(false);
    return card;
}

// The card's buttons in a row along its bottom.
void ButtonRow(Transform& card, float y, const std::vector<std::tuple<std::string, std::string, Rgba8, std::function<void()>>>& buttons) {
    const float width = 360, gap = 30;
    // The row is centred on the card. Three buttons take 3 * 360 + 2 * 30 = 1140, so their centres
    // fall at -390, 0 and 390. The list must hold at least one button, because size() - 1 is
    // unsigned.
    const float total = static_cast<float>(buttons.size()) * width + static_cast<float>(buttons.size() - 1) * gap;
    float x = -total / 2 + width / 2;
    for (const auto& [name, label, color, action] : buttons) {
        kit::TextButton(card, name, Place::Centered({x, y}, {width, 140}), label, P(color), action, 54);
        x += width + gap;
    }
}

// Offsets run from the anchor to the element's centre. Inside the 720 wide box the label spans 10
// to 330 and the bar 340 to 700, so widening either one makes them overlap.
void Meter(Transform& canvas, TLUI_Manager& hud) {
    GameObject& box = kit::Panel(canvas, "CreatividadBox", Place::At({0, 1}, {400, -80}, {720, 110}), Color(1, 1, 1, 0.85f), 40);
    kit::Label(box.transform(), "CreatividadLabel", Place::At({0, 0.5f}, {170, 0}, {320, 80}), "Creatividad", 38, P(palette::kTextDark));
    Image& fill = kit::FillBar(box.transform(), "Creatividad", Place::At({1, 0.5f}, {-200, 0}, {360, 56}), Color(0.85f, 0.85f, 0.85f, 1),
                               Color(0, 1, 0, 1));
    hud.creatividadImg = R(&fill);
}

void Flash(Transform& canvas, TLUI_Manager& hud) {
    GameObject& flash = kit::Rect(canvas, "DanioPanel", Place::Fill());
    // The tint starts with alpha 0, so the panel is invisible until its alpha is raised through
    // hud.danioPanel.
    Image& image = kit::AddImage(flash, Color(1, 1, 1, 0), kit::RoundedSprite(64, 64, 0, palette::kDanger));
    // The panel covers the whole screen and would otherwise take the touches meant for the
    // controls.
    image.raycastTarget = false;
    hud.danioPanel = R(&image);
}

// The stick and the camera rig hold references to each other: the stick gets the rig it steers,
// and the rig gets the stick's object.
void Stick(Transform& canvas, TL_CameraMovement& rig) {
    GameObject& base = kit::Rect(canvas, "Joystick", Place::At({0, 0}, {230, 230}, {320, 320}));
    Image& bg = kit::AddImage(base, Color(1, 1, 1, 0.55f), kit::DiscSprite(320));
    GameObject& knob = kit::Rect(base.transform(), "Knob", Place::Centered({0, 0}, {140, 140}));
    Image& knobImage = kit::AddImage(knob, P(palette::kPrimary), kit::DiscSprite(140));
    // Touches on the knob must reach the base, which carries the TL_Joystick.
    knobImage.raycastTarget = false;
    auto& stick = base.AddComponent<TL_Joystick>();
    stick.bgImg = R(&bg);
    stick.joystickImg = R(&knobImage);
    rig.joystickGO = R(&base);
    stick.cameraMovementScript = R(&rig);
}

void DragArea(Transform& canvas, TL_CameraMovement& rig) {
    GameObject& area = kit::Rect(canvas, "DragArea", Place::Fill());
    // The image is fully transparent and serves only to give touches something to land on across
    // the screen.
    kit::AddImage(area, Color(1, 1, 1, 0));
    area.AddComponent<TL_Joystick2>().cameraMovementScript = R(&rig);
}

void Crosshair(Transform& canvas) {
    GameObject& ring = kit::Rect(canvas, "Mira", Place::Centered({0, 0}, {70, 70}));
    // A corner radius of 35 on a 70 pixel square makes a circle; with a transparent fill only the
    // 7 pixel border shows. Ring and dot ignore touches, so a drag can start in the middle of the
    // screen.
    kit::AddImage(ring, Color(1, 1, 1, 0.9f), kit::RoundedSprite(70, 70, 35, palette::kTransparent, {7.f, palette::kWhite})).raycastTarget = false;
    GameObject& dot = kit::Rect(canvas, "MiraCentro", Place::Centered({0, 0}, {14, 14}));
    kit::AddImage(dot, Color(1, 1, 1, 1), kit::DiscSprite(14)).raycastTarget = false;
}

// The arrow toward the nearest monster, over the controls (it takes no touches) so a monster beside a
// corner still shows.
void Pointer(Transform& ui, GameObject& canvas, const LevelParts& parts) {
    GameObject& layer = kit::Rect(ui, "Pointer", Place::Fill());
    GameObject& arrow = kit::Rect(layer.transform(), "Arrow", Place::Centered({0, 0}, {kPointerArrowSide, kPointerArrowSide}));
    const SpritePtr sprite = Sprite::FromTexture(PointerArrowPicture());
    Image& image = kit::AddImage(arrow, Color::White(), sprite);
    image.raycastTarget = false;
    // NearestMonsterPointer is given the monsters, the viewer's transform and the arrow's object,
    // and reaches the drawing side through its pointer field; TL_Pointer holds the camera, the
    // canvas scaler and the arrow's image.
    auto& binding = layer.AddComponent<NearestMonsterPointer>();
    auto& pointer = layer.AddComponent<TL_Pointer>();
    Camera* camera = parts.rig->gameObject().GetComponent<Camera>();
    pointer.cam = R(camera);
    pointer.canvasScaler = R(canvas.GetComponent<CanvasScaler>());
    pointer.arrowSprite = sprite;
    pointer.pointerRectTransform = R(&kit::RectOf(arrow));
    pointer.pointerImage = R(&image);
    binding.pointer = R(&pointer);
    // The container is taken as it stands now, so the game must already have it when the HUD is
    // built.
    binding.monsters = parts.game->enemyContainer;
    binding.from = R(&parts.rig->transform());
    binding.arrow = R(&arrow);
}

// The player fires for as long as the trigger is held, so this button needs both edges of a touch:
// onPress sets buttonPressed and onRelease calls ShootRelease. A plain click action would give
// only one of them.
void ShootButton(Transform& canvas, TL_Player& player) {
    GameObject& go = kit::Rect(canvas, "Shoot", Place::At({1, 0}, {-230, 230}, {300, 300}));
    kit::AddImage(go, P(palette::kAccent), kit::DiscSprite(300));
    kit::Label(go.transform(), "ShootLabel", Place::Fill(), "¡Pinta!", 62, P(palette::kTextLight));
    auto& button = go.AddComponent<TL_ShootButton>();
    button.onPress = Call(&player, &TL_Player::ShootPress);
    button.onRelease = Call(&player, &TL_Player::ShootRelease);
}

void WeaponButtons(Transform& canvas, TL_Player& player) {
    const std::vector<std::pair<std::string, std::string>> weapons = {
        {"Weapon0", "Pistola"}, {"Weapon1", "Stickers"}, {"Weapon2", "Puntas"}, {"Weapon3", "Aerógrafo"}};
    const Rgba8 colors[4] = {palette::kPrimary, palette::kSecondary, palette::kSuccess, palette::kWarning};
    // The loop index is the weapon index passed to ChangeWeapon, so the order of names and colours
    // must follow the player's weapon order. Rows are 118 apart and 100 high, which leaves gaps of
    // 18; the last centre is 604 below the top.
    for (int i = 0; i < 4; ++i) {
        auto action = [p = R(&player), i] {
            if (TL_Player* t = p.get()) t->ChangeWeapon(i);
        };
        GameObject& b = kit::TextButton(canvas, weapons[static_cast<size_t>(i)].first, Place::At({1, 1}, {-170, -250 - 118.f * i}, {300, 100}),
                                        weapons[static_cast<size_t>(i)].second, P(colors[i]), action, 44);
        // The sticker gun and the launcher wait for the levels that unlock them.
        if (i == 1 || i == 2) {
            auto* button = b.GetComponent<Button>();
            button->interactable = false;
            // The array has two slots for weapons 1 and 2, hence i - 1. The player enables them
            // through these references, while weapons 0 and 3 can be pressed from the start.
            player.weaponButtons[static_cast<size_t>(i - 1)] = R(button);
        }
    }
}

// Builds a hint that starts hidden and whose panel lets touches through. The caller keeps the
// returned object, since switching it on is left to the player or the power's script.
GameObject& Hint(Transform& canvas, const std::string& name, const Place& place, const std::string& text) {
    GameObject& hint = kit::Panel(canvas, name, place, P(palette::kSecondary), 30);
    kit::Label(hint.transform(), "Text", Place::Fill(), text, 40, P(palette::kTextDark));
    hint.GetComponent<Image>()->raycastTarget = false;
    hint.SetActive(false);
    return hint;
}

void Powers(Transform& canvas, TLUI_Manager& hud, TL_Player& player) {
    const std::string names[2] = {"Boligoma", "Fashion"};
    const std::string labels[2] = {"Chicle", "Hielo"};
    const Rgba8 colors[2] = {palette::kAccent, palette::kPrimary};
    const std::string hints[2] = {"¡Tu chicle está listo! Tócalo", "¡Congela a los monstruos! Tócalo"};
    // The index ties everything together: 0 is Boligoma and 1 is Fashion in TL_Player::SuperPower,
    // in the HUD's three arrays and in the tutorial flags. Reordering one of these lists means
    // reordering them all.
    for (int i = 0; i < 2; ++i) {
        // Centres at 540 and 770 with a width of 190 leave 40 between the buttons, and the first
        // begins at 445, clear of the stick, which ends at 390.
        const float x = 540.f + 230.f * i;
        GameObject& button = kit::Rect(canvas, names[i] + "Btn", Place::At({0, 0}, {x, 150}, {190, 190}));
        kit::AddImage(button, Color(1, 1, 1, 0.9f), kit::DiscSprite(190));
        // The icon is a child of its own because TL_SuperPower moves and scales it. The touch
        // area, the charge bar and the count stay still on the button, while the name label rides
        // along with the icon.
        GameObject& icon = kit::Rect(button.transform(), "Icon", Place::Centered({0, 10}, {120, 120}));
        kit::AddImage(icon, P(colors[i]), kit::DiscSprite(120)).raycastTarget = false;
        kit::Label(icon.transform(), "Name", Place::Fill(), labels[i], 34, P(palette::kTextLight));
        // The bar hangs below the button: the button's lower edge is 55 above the screen's bottom,
        // so the bar fills 17 to 43.
        Image& bar = kit::FillBar(button.transform(), names[i] + "Carga", Place::At({0.5f, 0}, {0, -25}, {170, 26}), Color(0.8f, 0.8f, 0.8f, 1),
                                  P(colors[i]));
        // The count on a badge of its own at the button's upper right, inside the button's square.
        GameObject& badge = kit::Rect(button.transform(), names[i] + "Insignia", Place::At({1, 1}, {-33, -33}, {66, 66}));
        kit::AddImage(badge, Color::White(), kit::RoundedSprite(66, 66, 33, palette::kTextDark, {5.f, palette::kWhite})).raycastTarget = false;
        GameObject& count = kit::Label(badge.transform(), names[i] + "Cuenta", Place::Fill(), "0", 40, P(palette::kTextLight));
        auto& power = button.AddComponent<TL_SuperPower>();
        power.icon = R(&icon.transform());
        power.wantTuto = true;
        power.boliTuto = i == 0;
        power.timeTuto = i == 1;
        // The hint shares its button's x and starts at 300, above the button's top edge at 245.
        power.tutoGO = R(&Hint(canvas, names[i] + "Tuto", Place::At({0, 0}, {x, 350}, {420, 100}), hints[i]));
        // Each Ref is checked on its own, so a missing player does not keep the icon's script from
        // running, nor the other way round.
        kit::AddButton(button, [p = R(&player), s = R(&power), i] {
            if (TL_Player* t = p.get()) t->SuperPower(i);
            if (TL_SuperPower* t = s.get()) t->PowerHasUsed();
        });
        hud.superScript[static_cast<size_t>(i)] = R(&power);
        hud.superPowerUpImg[static_cast<size_t>(i)] = R(&bar);
        hud.superPowerUpNumber[static_cast<size_t>(i)] = R(count.GetComponent<Text>());
    }
}

// Builds the pause, won, lost and tutorial cards, all hidden, and hands each root to the HUD
// manager, whose methods the buttons call.
void Panels(Transform& canvas, TLUI_Manager& hud, int level) {
    TLUI_Manager* h = &hud;
    GameObject& pause = Card(canvas, "PauseUI", "Pausa", P(palette::kPrimary), {1300, 560});
    ButtonRow(pause.transform(), -120, {{"Resume", "Seguir", palette::kSuccess, Call(h, &TLUI_Manager::Resume)},
                                        {"Restart", "Otra vez", palette::kSecondary, Call(h, &TLUI_Manager::Restart)},
                                        {"Menu", "Niveles", palette::kPrimary, Call(h, &TLUI_Manager::Menu)}});
    hud.pauseUI = R(&pause.transform().parent()->gameObject());

    GameObject& won = Card(canvas, "LevelFinished", "¡Ganaste!", P(palette::kSuccess), {1500, 640});
    std::vector<std::tuple<std::string, std::string, Rgba8, std::function<void()>>> wonButtons;
    // The last level has no next one, so its first row holds two buttons, which ButtonRow centres
    // at -195 and 195.
    if (level < kLevelCount) wonButtons.emplace_back("Next", "Siguiente", palette::kSuccess, Call(h, &TLUI_Manager::NextLvl));
    wonButtons.emplace_back("Restart", "Otra vez", palette::kSecondary, Call(h, &TLUI_Manager::Restart));
    wonButtons.emplace_back("Menu", "Niveles", palette::kPrimary, Call(h, &TLUI_Manager::Menu));
    ButtonRow(won.transform(), -40, wonButtons);
    // The second row is 170 lower; with buttons 140 high that leaves 30 between the rows and 40 to
    // the edge of the 640 high card.
    ButtonRow(won.transform(), -210, {{"Promo", "¿Dónde comprar?", palette::kAccent, Call(h, &TLUI_Manager::FinishGame)},
                                      {"Exit", "Salir", palette::kDanger, Call(h, &TLUI_Manager::Exit)}});
    hud.levelFinished = R(&won.transform().parent()->gameObject());

    GameObject& lost = Card(canvas, "LostUI", "¡Oh no! Se acabó tu creatividad", P(palette::kDanger), {1500, 560});
    // This title is much longer than the others, so it gets a smaller font than Card's 92 to suit
    // the 1420 wide label. The lookup depends on the name Card gives the label.
    lost.transform().Find("Title")->gameObject().GetComponent<Text>()->fontSize = 72;
    kit::Label(lost.transform(), "Encourage", Place::Centered({0, 40}, {1300, 100}), "¡Inténtalo otra vez!", 56,
               P(palette::kTextDark));
    ButtonRow(lost.transform(), -120, {{"Restart", "Otra vez", palette::kSecondary, Call(h, &TLUI_Manager::Restart)},
                                       {"Menu", "Niveles", palette::kPrimary, Call(h, &TLUI_Manager::Menu)},
                                       {"Exit", "Salir", palette::kDanger, Call(h, &TLUI_Manager::Exit)}});
    hud.lostUI = R(&lost.transform().parent()->gameObject());

    GameObject& tutorial = Card(canvas, "Tutorial", "¡A pintar monstruos!", P(palette::kAccent), {1500, 640});
    kit::Label(tutorial.transform(), "Pasos", Place::Centered({0, 20}, {1300, 200}),
               "Gira con la palanca o arrastrando el dedo.\nMantén \"¡Pinta!\" para pintar a los monstruos.", 48, P(palette::kTextDark));
    ButtonRow(tutorial.transform(), -200, {{"TutorialReady", "¡Listo!", palette::kSuccess, Call(h, &TLUI_Manager::TutorialReady)}});
    hud.tutorialGO = R(&tutorial.transform().parent()->gameObject());
}

}  // namespace

// Builds the touch HUD and wires it to the player, camera rig, game and HUD manager, none of which
// may be null here. The order of creation is the stacking order: the drag area comes first so that
// it lies under the controls, and the cards come last so that they cover everything.
void BuildNormalHud(const LevelParts& parts) {
    TLUI_Manager& hud = *parts.hud;
    GameObject& canvasGo = kit::Canvas("Canvas", 10, true);
    Transform& canvas = canvasGo.transform();
    DragArea(canvas, *parts.rig);
    // Controls go under this one object, so gameplayUI can hide them together; the drag area, the
    // flash and the cards stay outside it.
    GameObject& play = kit::Rect(canvas, "GameplayUI", Place::Fill());
    Transform& ui = play.transform();
    Flash(canvas, hud);
    Crosshair(ui);
    Meter(ui, hud);
    Stick(ui, *parts.rig);
    ShootButton(ui, *parts.player);
    WeaponButtons(ui, *parts.player);
    Powers(ui, hud, *parts.player);
    Pointer(ui, canvasGo, parts);
    kit::TextButton(ui, "Pause", Place::At({1, 1}, {-110, -90}, {160, 110}), "II", P(palette::kPrimary), Call(&hud, &TLUI_Manager::Pause), 56);
    // Beside the weapon buttons (their left edge is 320 in from the right), with a gap.
    parts.player->stickerTutGO = R(&Hint(ui, "StickerTuto", Place::At({1, 1}, {-590, -420}, {480, 100}), "¡Nuevo! Lanza stickers"));
    parts.player->markerTutGO = R(&Hint(ui, "MarkerTuto", Place::At({1, 1}, {-590, -550}, {480, 100}), "¡Nuevo! Puntas locas"));
    hud.gameplayUI = R(&play);
    Panels(canvas, hud, parts.level);
    // The flash is found by name among the canvas's direct children, so Flash must have run before
    // this and keep that name.
    hud.UILostDesactivate = {R(&canvas.Find("DanioPanel")->gameObject())};
    parts.game->normalCanvas = R(&canvasGo);
}

namespace {

// A canvas in the world at 500 reference pixels a unit.
GameObject& WorldCanvas(Transform& parent, const std::string& name, Vec2 size, Vec3 at) {
    // Position and scale are local to the parent, whose own scale applies on top. A 700 x 90
    // canvas measures 1.4 x 0.18 units under an unscaled parent.
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.sortingOrder = 20;
    kit::RectOf(go).SetSizeDelta(size);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale(Vec3(0.002f));
    return go;
}

// Names without a line of their own get the restart label, so a new kind of gaze target needs an
// entry here.
std::string GazeLabel(const std::string& target) {
    if (target == "Next") return "Siguiente";
    if (target == "Map") return "Niveles";
    return "Otra vez";
}

// A board in the world with a title and gaze targets named after the controls they press.
GameObject& VrBoard(const std::string& name, const std::string& title, Color color, const std::vector<std::string>& targets,
                    Transform& player) {
    GameObject& root = GameObject::Create(name);
    GameObject& board = CreatePrimitive(PrimitiveType::Cube, "Board", &root.transform());
    board.transform().SetLocalScale({4.f, 2.2f, 0.1f});
    board.GetComponent<MeshRenderer>()->material().SetColor(color);
    // Centres the targets: three stand at -1.4, 0 and 1.4 and, being 1.1 wide, reach 1.95 on a
    // board whose half width is 2. Converting the size before subtracting keeps an empty list
    // harmless, as for a board with only a title.
    float x = -(static_cast<float>(targets.size()) - 1) * 0.7f;
    for (const std::string& target : targets) {
        GameObject& b = CreatePrimitive(PrimitiveType::Cube, target, &root.transform());
        b.transform().SetLocalPosition({x, -0.5f, -0.15f});
        b.transform().SetLocalScale({1.1f, 0.6f, 0.1f});
        b.GetComponent<MeshRenderer>()->material().SetColor(Color::White());
        // The gaze is a physics ray, so a target needs a collider to be hit.
        b.AddComponent<BoxCollider>();
        // The cube's front face lies at -0.2, so the label at -0.22 sits just in front of it.
        GameObject& label = WorldCanvas(root.transform(), target + "Label", {520, 220}, {x, -0.5f, -0.22f});
        kit::Label(label.transform(), "Text", Place::Fill(), GazeLabel(target), 100, kit::FromPalette(palette::kTextDark));
        x += 1.4f;
    }
    GameObject& canvas = WorldCanvas(root.transform(), name + "Canvas", {1900, 300}, {0, 0.55f, -0.1f});
    kit::Label(canvas.transform(), "Title", Place::Fill(), title, 150, kit::FromPalette(palette::kTextLight));
    // Scaling the root last shrinks board, targets and labels together, so the board ends up 2.8 x
    // 1.54 units.
    root.transform().SetLocalScale(Vec3(0.7f));
    root.AddComponent<TA_Lost>().playerCamera = R(&player);
    root.SetActive(false);
    return root;
}

}  // namespace

// Builds the headset's counterpart: a meter and a damage flash fixed to the head, boards for
// winning, losing and leaving, and weapons to pick by gaze. The meter, boards and weapons start
// hidden; the HUD manager and the game get the references to show them.
void BuildVrHud(const LevelParts& parts) {
    TLUI_Manager& hud = *parts.hud;
    Transform& head = parts.rig->transform();
    GameObject& vr = GameObject::Create("VRCanvas", &head);
    vr.transform().SetLocalPosition({0, -0.9f, 2.5f});
    GameObject& canvas = WorldCanvas(vr.transform(), "CreatividadVRCanvas", {700, 90}, {0, 0, 0});
    hud.creatividadImgVR = R(&kit::FillBar(canvas.transform(), "CreatividadVR", Place::Fill(), Color(1, 1, 1, 0.8f), Color(0, 1, 0, 1)));
    // At one unit from the head this canvas is 3.2 x 2 units. It hangs on the head itself, not on
    // the meter's object, so hiding the meter leaves the flash alone.
    GameObject& flashCanvas = WorldCanvas(head, "DanioVRCanvas", {1600, 1000}, {0, 0, 1.f});
    GameObject& flash = kit::Rect(flashCanvas.transform(), "DanioPanelVR", Place::Fill());
    hud.danioPanelVR = R(&kit::AddImage(flash, Color(1, 1, 1, 0), kit::RoundedSprite(64, 64, 0, palette::kDanger)));
    hud.gameplayVRGO = R(&vr);
    vr.SetActive(false);
    hud.winVRGO = R(&VrBoard("WinVR", "¡Ganaste!", kit::FromPalette(palette::kSuccess), {"Next", "Restart", "Map"}, head));
    hud.lostVRGO = R(&VrBoard("LostVR", "¡Oh no!", kit::FromPalette(palette::kDanger), {"Restart", "Map"}, head));
    GameObject& notice = VrBoard("AvisoSalida", "Saliendo...", kit::FromPalette(palette::kPrimary), {}, head);
    hud.avisoSalida = R(&notice);
    GameObject& weapons = GameObject::Create("VRWeapons");
    for (int i = 0; i < 3; ++i) {
        GameObject& w = CreatePrimitive(PrimitiveType::Cube, "Weapon", &weapons.transform());
        // The cubes stand on an arc of radius 2.5 around the world's origin at 150, 180 and 210
        // degrees; the middle one is at (0, 0.6, -2.5). They are not children of the head, so the
        // player turns around to look at them.
        w.transform().SetPosition(AngleAxis(150.f + 30.f * i, Vec3s::up) * Vec3(0, 0.6f, 2.5f));
        w.transform().SetLocalScale(Vec3(0.4f));
        w.AddComponent<BoxCollider>();
        // The gaze finds these by the name "Weapon" and then reads the index, so both the name and
        // this component are needed.
        w.AddComponent<TL_WeapGrab>().weapIndex = i;
    }
    weapons.SetActive(false);
    // The same object is also hud.gameplayVRGO, so switching it through either reference affects
    // both.
    parts.game->vrCanvas = R(&vr);
    parts.game->vrWeapons = R(&weapons);
}

}  // namespace pombo::reziziv
