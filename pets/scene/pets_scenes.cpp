// The pets game's scenes. The game scene is the room with the pet in front of the camera, the managers,
// the bath's brush, tub and water in the world, and the screens on canvases above: home, painter, bath,
// collection, the marker maker's invitation and the hints.
#include "pets/scene/pets_scenes.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gesture/touch_gesture.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "pets/bath/pt_brush.h"
#include "pets/bath/pt_shower.h"
#include "pets/catalogue/pt_locker_btn.h"
#include "pets/catalogue/pt_paint_canvas.h"
#include "pets/catalogue/pt_pet_texture.h"
#include "pets/catalogue/pt_pets_manager.h"
#include "pets/common/pet_models.h"
#include "pets/common/pt_analytics.h"
#include "pets/home/pt_loading.h"
#include "pets/home/pt_move_mesh_1axis.h"
#include "pets/home/pt_ui_manager.h"
#include "pets/paint/paint_stamps.h"
#include "pets/paint/pt_color_pick.h"
#include "pets/paint/pt_paint_ui.h"
#include "pets/paint/pt_painter.h"
#include "pets/scene/pet_templates.h"
#include "pets/scene/pets_layout.h"
#include "pets/bath/bath_pictures.h"
#include "pets/common/pets_sound_bank.h"
#include "pets/tutorial/pt_home_tutorials.h"
#include "pets/tutorial/pt_sounds.h"
#include "pets/tutorial/warning_pop.h"
#include "ui/animated/element_scale_ac.h"
#include "services/check_time_game.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;
namespace L = pets_layout;

namespace {

Color P(Rgba8 c) { return kit::FromPalette(c); }

template <class T>
std::function<void()> Call(T& target, void (T::*op)()) {
    // Adds no sound of its own; WithSound does that. The Ref is looked up at each press, so a
    // button that outlives its target does nothing instead of calling a dead object.
    return [ref = Ref<T>(&target), op] {
        if (T* t = ref.get()) (t->*op)();
    };
}

// A button's action after the button sound.
std::function<void()> WithSound(PT_Sounds& sounds, std::function<void()> action) {
    // The action is moved into the closure, which owns it from then on. It runs even when
    // PT_Sounds is gone; only the sound is lost then.
    return [s = Ref<PT_Sounds>(&sounds), action = std::move(action)] {
        if (PT_Sounds* m = s.get()) m->ButtonPress();
        action();
    };
}

// ---- the world ----

Camera& BuildCamera() {
    GameObject& go = GameObject::Create("Main Camera");
    go.SetTag(Camera::kMainCameraTag);
    // Position comes before LookAt, which works out the turn from where the camera stands: from
    // height 1.0 to 0.8 over 3.6 units it looks down by about 3 degrees.
    go.transform().SetPosition(L::kHomeCamera);
    go.transform().LookAt(L::kHomeLookAt);
    auto& camera = go.AddComponent<Camera>();
    camera.backgroundColor = P(palette::kBackground);
    camera.fieldOfView = 60.f;
    GameObject& light = GameObject::Create("Light");
    light.transform().SetEulerAngles({40, 20, 0});
    light.AddComponent<Light>().intensity = 0.9f;
    return camera;
}

// What BuildWorld hands to the scene builder. The pointers are borrowed from objects living in the
// scene, so they serve for wiring during the build and are not kept afterwards.
struct World {
    Camera* camera = nullptr;
    PT_PetsManager* manager = nullptr;
    PT_MoveMesh1Axis* move = nullptr;
    PT_Shower* shower = nullptr;
    GameObject* tub = nullptr;
};

// Finds a direct child of the room by name and returns its first material, or null when the name
// or the renderer is missing. A renamed wall or floor thus shows up as a null material in the
// manager, not as an error here.
MaterialPtr OwnMaterial(GameObject& room, const char* child) {
    for (Transform* t : room.transform().children())
        if (t->gameObject().name() == child)
            if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) {
                r->material(0);
                return r->sharedMaterials().front();
            }
    return nullptr;
}

// Creates the things that stand in the 3D scene and links them to each other: the pets manager
// gets the pet templates and room looks, and the shower gets the water, the brush and the manager.
// Links to the screens are made later, once those exist.
World BuildWorld() {
    World w;
    w.camera = &BuildCamera();
    GameObject& room = pets::CreateRoom();
    GameObject& managerGo = GameObject::Create("PetsManager");
    managerGo.AddComponent<PT_Analytics>();
    auto& manager = managerGo.AddComponent<PT_PetsManager>();
    // Template and name share the pet's number, so both must be filled in the same order.
    for (int i = 0; i < pets::kPetCount; ++i) {
        manager.pets.push_back(pet_templates::Pet(i));
        manager.petName[static_cast<size_t>(i)] = pet_catalogue::kPetName[static_cast<size_t>(i)];
    }
    for (int s = 0; s < pets::kRoomSchemeCount; ++s) {
        manager.floorColor[static_cast<size_t>(s)] = pets::FloorColor(s);
        manager.sceneColorTex[static_cast<size_t>(s)] = pets::WallPicture(s);
    }
    manager.wallMat = OwnMaterial(room, "Wall");
    manager.floorMat = OwnMaterial(room, "Floor");
    w.manager = &manager;

    auto& move = GameObject::Create("PT_MoveMesh1Axis").AddComponent<PT_MoveMesh1Axis>();
    move.SetEnabled(false);
    manager.moveMesh = Ref<PT_MoveMesh1Axis>(&move);
    w.move = &move;

    // The bath's world parts: the tub round the pet's feet, the water above it and the brush.
    GameObject& tub = CreatePrimitive(PrimitiveType::Cylinder, "tina");
    tub.transform().SetPosition({0, 0.15f, 0});
    tub.transform().SetLocalScale({1.6f, 0.15f, 1.2f});
    tub.GetComponent<MeshRenderer>()->material(0).SetColor(P(palette::kPrimary));
    tub.SetActive(false);
    w.tub = &tub;

    auto& shower = GameObject::Create("PT_Shower").AddComponent<PT_Shower>();
    // The helper returns a small round cloud that is hidden; the lines below make it a falling
    // cone, switch the object on and keep it from playing by itself.
    auto& water = pet_templates::Particles(shower.transform(), "waterParticle", {0, 2.6f, 0}, {0.55f, 0.8f, 1.f, 0.8f});
    water.gameObject().SetActive(true);
    water.main.playOnAwake = false;
    water.shape.shapeType = ParticleShapeType::Cone;
    water.shape.axis = ParticleEmitAxis::Up;
    water.main.gravityModifier = 1.f;
    // With lives of 0.8 to 1.6 seconds, about 1.2 on average, 80 drops a second keep some 96
    // alive, under the helper's limit of 120.
    water.emission.rateOverTime = 80.f;
    shower.waterParticle = Ref<ParticleSystem>(&water);

    GameObject& brush = GameObject::Create("Brush");
    // The shower is given this same point as brushInitialPos below, so both must change together.
    brush.transform().SetPosition(L::kBrushStart);
    auto& sprite = brush.AddComponent<SpriteRenderer>();
    sprite.sprite = bath_pictures::BrushSprite(false);
    sprite.SetSortingOrder(8);
    brush.AddComponent<SphereCollider>().SetRadius(0.3f);
    // The brush carries a 3D sphere collider, so its touch test must not use 2D physics.
    brush.AddComponent<TouchGesture>().use2D = false;
    auto& brushScript = brush.AddComponent<PT_Brush>();
    brushScript.shower = Ref<PT_Shower>(&shower);
    brushScript.spriteRenderer = Ref<SpriteRenderer>(&sprite);
    brushScript.brushSprites = {bath_pictures::BrushSprite(false), bath_pictures::BrushSprite(true)};
    brush.SetActive(false);
    shower.brushGO = Ref<GameObject>(&brush);
    shower.brushInitialPos = L::kBrushStart;
    shower.petsManager = Ref<PT_PetsManager>(&manager);
    w.shower = &shower;
    return w;
}

// Puts the music on the sound object itself and gives each other sound a child with its own
// source, so that loops can overlap and be stopped one by one.
PT_Sounds& BuildSounds() {
    GameObject& go = GameObject::Create("PT_Sounds");
    auto& music = go.AddComponent<AudioSource>(pets_sounds::Music());
    music.SetLoop(true);
    music.SetPlayOnAwake(true);
    music.SetVolume(0.5f);
    auto& sounds = go.AddComponent<PT_Sounds>();
    // Returns a source that waits to be played. The effects source gets no clip here and does not
    // loop; the four others carry their own looping clip.
    auto source = [&](const char* name, AudioClipPtr clip, bool loop) {
        GameObject& child = GameObject::Create(name, &go.transform());
        auto& s = child.AddComponent<AudioSource>(std::move(clip));
        s.SetPlayOnAwake(false);
        s.SetLoop(loop);
        return Ref<AudioSource>(&s);
    };
    sounds.musicAudio = Ref<AudioSource>(&music);
    sounds.fBXAudio = source("fBXAudio", nullptr, false);
    sounds.painterAudio = source("painterAudio", pets_sounds::Marker(), true);
    sounds.waterAudio = source("waterAudio", pets_sounds::Water(), true);
    sounds.bubblesAudio = source("bubblesAudio", pets_sounds::Bubbles(), true);
    sounds.brushAudio = source("brushAudio", pets_sounds::Scrub(), true);
    pets_sounds::Fill(sounds);
    return sounds;
}

// ---- the screens ----

struct Hooks {
    // The scripts that the screen builders wire together. Being references, they must all exist
    // before a Hooks is made, and a const Hooks still lets a builder write into them, which is how
    // the scripts learn of their buttons and panels.
    PT_UIManager& ui;
    PT_Sounds& sounds;
    PT_PetsManager& manager;
    PT_Shower& shower;
    PT_Painter& painter;
    PT_PaintUI& paintUI;
    PT_HomeTutorials& tutorials;
};

GameObject& RoundButton(Transform& parent, const std::string& name, const Place& place, const std::string& label, Color color,
                        std::function<void()> action) {
    return kit::TextButton(parent, name, place, label, color, std::move(action), static_cast<int>(L::kButtonFont));
}

// Fills the home screen and leaves it visible; the painter, bath and collection panels are hidden
// at the end of their builders, so the game opens here.
void BuildHome(const Hooks& h, Transform& canvas) {
    GameObject& home = kit::Rect(canvas, "homeGO", Place::Fill());
    Transform& t = home.transform();
    auto act = [&](void (PT_UIManager::*op)()) { return WithSound(h.sounds, Call(h.ui, op)); };
    kit::IconButton(t, "Pombo", Place::At({0, 1}, {120, L::kTopRow}, {L::kButton * 0.8f, L::kButton * 0.8f}), Icon::House,
                    P(palette::kPrimary), act(&PT_UIManager::Pombo));
    kit::Label(t, "Title", Place::At({0.5f, 1}, {0, L::kTopRow}, {560, 130}), "Zozavi Zeru", 80, P(palette::kTextDark));
    // The music and effects switches: a speaker, struck through while off.
    auto glyph = [](GameObject& button) {
        // The speaker picture is on a child named Icon. If there is none, the result is an empty
        // Ref.
        Transform* icon = button.transform().Find("Icon");
        return Ref<Image>(icon ? icon->gameObject().GetComponent<Image>() : nullptr);
    };
    // Both sound switches call PT_Sounds directly, without WithSound, so a press adds no button
    // sound to the change it makes.
    GameObject& music = kit::IconButton(t, "MusicEnableDisable", Place::At({1, 1}, {-120, L::kTopRow}, {150, 150}), Icon::SpeakerOn,
                                        P(palette::kSecondary), Call(h.sounds, &PT_Sounds::MusicEnableDisable));
    GameObject& fx = kit::IconButton(t, "FxEnableDisable", Place::At({1, 1}, {-120, -460}, {130, 130}), Icon::SpeakerOn, P(palette::kAccent),
                                     Call(h.sounds, &PT_Sounds::FxEnableDisable));
    kit::Label(fx.transform(), "Label", Place::At({0.5f, 0}, {0, -30}, {200, 50}), "Efectos", 32, P(palette::kTextDark));
    h.sounds.musicImg = glyph(music);
    h.sounds.fxImage = glyph(fx);
    // Each pair is on first, off second, drawn at its button's own size: 150 for music and 130 for
    // effects.
    h.sounds.musicImgSprite = {kit::IconSprite(Icon::SpeakerOn, 150), kit::IconSprite(Icon::SpeakerOff, 150)};
    h.sounds.fxImgSprite = {kit::IconSprite(Icon::SpeakerOn, 130), kit::IconSprite(Icon::SpeakerOff, 130)};

    // Two rows of big buttons along the bottom.
    const float row1 = 420, row2 = 220;
    // A tray under them, so no button melts into a floor of its own colour.
    GameObject& tray = kit::Rect(t, "ButtonTray", Place::At({0.5f, 0}, {0, (row1 + row2) / 2}, {1060, 420}));
    // The tray's centre is (420 + 220) / 2 = 320, so at 420 high it spans 110 to 530 and leaves 35
    // pixels above and below the two button rows. It is made before the buttons so that they draw
    // over it.
    kit::AddImage(tray, Color::White(), kit::RoundedSprite(1060, 420, 60, palette::kWhite.WithAlpha(200))).raycastTarget = false;
    RoundButton(t, "MarkerPaint", Place::At({0.5f, 0}, {-360, row1}, L::kWideButton), "Plumones", P(palette::kAccent),
                act(&PT_UIManager::MarkerPaint));
    RoundButton(t, "GrafitiPaint", Place::At({0.5f, 0}, {0, row1}, L::kWideButton), "Aerógrafo", P(palette::kWarning),
                act(&PT_UIManager::GrafitiPaint));
    RoundButton(t, "Baniar", Place::At({0.5f, 0}, {360, row1}, L::kWideButton), "¡A bañar!", P(palette::kPrimary),
                act(&PT_UIManager::Baniar));
    RoundButton(t, "ShowCollection", Place::At({0.5f, 0}, {-360, row2}, L::kWideButton), "Mascotas", P(palette::kSuccess),
                act(&PT_UIManager::ShowCollection));
    RoundButton(t, "RAPhoto", Place::At({0.5f, 0}, {0, row2}, L::kWideButton), "¡Foto RA!", P(palette::kSecondary),
                act(&PT_UIManager::RAPhoto));
    RoundButton(t, "MM", Place::At({0.5f, 0}, {360, row2}, L::kWideButton), "Plumón nuevo", P(palette::kDanger),
                act(&PT_UIManager::MM));
    RoundButton(t, "Save", Place::At({1, 1}, {-170, -300}, {260, 130}), "Guardar", P(palette::kSuccess), act(&PT_UIManager::Save));
    h.ui.homeGO = Ref<GameObject>(&home);
}

// A palette entry: a round swatch on a part that lifts when picked, and the empty look of a free slot.
Template PaletteEntry(bool empty, int specialIndex, bool airbrush) {
    // Everything is captured by value, because the template runs after this function has returned,
    // once for each entry PT_PaintUI adds. The clickable picture sits on the inner Lift part, so a
    // picked entry can rise while its grid cell stays put.
    return Template{"PaletteEntry", [=](Transform* parent) -> GameObject& {
        GameObject& entry = kit::Rect(*parent, empty ? "EmptyEntry" : (specialIndex >= 0 ? "SpecialEntry" : "ColorEntry"),
                                      Place::Centered({0, 0}, L::kPaletteCell));
        GameObject& lift = kit::Rect(entry.transform(), "Lift", Place::Fill());
        auto& pick = entry.AddComponent<PT_ColorPick>();
        const int size = static_cast<int>(L::kPaletteCell.x) - 20;
        auto& swatch = kit::AddImage(lift, Color::White(), airbrush ? kit::DiscSprite(size) : kit::RoundedSprite(size, size, 24));
        // Lift fills the cell, so a size delta of -20 makes it 120 x 120, the size the sprite was
        // drawn at.
        kit::RectOf(lift).SetSizeDelta({-20, -20});
        pick.img.push_back(Ref<Image>(&swatch));
        pick.container = Ref<Transform>(&lift.transform());
        GameObject& none = kit::Label(lift.transform(), "nullImg", Place::Fill(), "+", 90, P(palette::kTextDark));
        none.SetActive(false);
        pick.nullImg = Ref<GameObject>(&none);
        if (empty) swatch.color = P(palette::kTextDark).WithAlpha(0.15f);
        std::function<void()> onClick = Call(pick, &PT_ColorPick::PickColor);
        // The special entries replace the plain handler: entry 0 ends in PickSpecial(2), entry 1
        // in PickSpecial(3) and entry 2 in PickSpecial(4), in step with the 2 + k that PT_PaintUI
        // passes to SetColor as the brush.
        if (specialIndex == 0) onClick = Call(pick, &PT_ColorPick::PickColor2021_1);
        if (specialIndex == 1) onClick = Call(pick, &PT_ColorPick::PickColor2021_2);
        if (specialIndex == 2) onClick = Call(pick, &PT_ColorPick::PickColor2021_3);
        kit::AddButton(lift, onClick);
        if (specialIndex >= 0) {
            GameObject& mark = kit::Rect(lift.transform(), "Stamp", Place::Centered({0, 0}, {70, 70}));
            // Shows the stamp the marker paints with, so the offset 2 must agree with the order of
            // PT_Painter::textures. The mark lets taps through to the button.
            kit::AddImage(mark, P(palette::kWhite), Sprite::FromTexture(paint_stamps::Stamp(2 + specialIndex)))
                .raycastTarget = false;
        }
        return entry;
    }};
}

Template Separator(const char* name) {
    // Only the pointer to the name is kept, so callers must pass text that lives as long as the
    // template, such as the string literals used below.
    return Template{name, [name](Transform* parent) -> GameObject& {
        GameObject& gap = kit::Rect(*parent, name, Place::Centered({0, 0}, L::kPaletteCell));
        GameObject& bar = kit::Panel(gap.transform(), "Bar", Place::Centered({0, 0}, {12, 100}), P(palette::kTextDark).WithAlpha(0.3f), 6);
        bar.GetComponent<Image>()->raycastTarget = false;
        return gap;
    }};
}

// Builds the painter screen: the title, the back and turn buttons, the scrolling palette and the
// stroke sizes. The palette list is left empty here; PT_PaintUI fills it through the container set
// at the end.
void BuildPainter(const Hooks& h, Transform& canvas) {
    GameObject& panel = kit::Rect(canvas, "painterGO", Place::Fill());
    Transform& t = panel.transform();
    GameObject& title = kit::Label(t, "graphMarkerTxt", Place::At({0.5f, 1}, {0, L::kTopRow}, {680, 130}), "", 56, P(palette::kTextDark));
    kit::IconButton(t, "ClosePainter", Place::At({0, 1}, {120, L::kTopRow}, {150, 150}), Icon::Back, P(palette::kPrimary),
                    WithSound(h.sounds, Call(h.ui, &PT_UIManager::ClosePainter)));
    // Turning the pet stops the painting; the lock over the button shows while the finger paints.
    GameObject& rotate = RoundButton(t, "RotatePet", Place::At({1, 1}, {-170, -300}, {260, 130}), "Girar", P(palette::kPrimary),
                                     WithSound(h.sounds, Call(h.ui, &PT_UIManager::RotatePet)));
    // The lock is the button's own shape, darkened: a plain box over it would show square corners.
    GameObject& lock = kit::Rect(rotate.transform(), "rotateLockImg", Place::Fill());
    // The lock is a picture alone: it takes no taps, which go on to the button beneath.
    kit::AddImage(lock, P(palette::kTextDark).WithAlpha(0.45f), rotate.GetComponent<Image>()->sprite).raycastTarget = false;
    lock.SetActive(false);
    h.ui.rotateImg = Ref<GameObject>(&rotate);
    h.ui.rotateLockImg = Ref<GameObject>(&lock);

    GameObject& sheet = kit::Panel(t, "PaletteSheet", Place::BottomBand(L::kPaletteHeight + 40), P(palette::kWhite).WithAlpha(0.92f), 50);
    // The inset of 40 undoes the 40 added to the sheet, so the view is kPaletteHeight, 560 pixels,
    // high.
    GameObject& view = kit::Rect(sheet.transform(), "PaletteView", Place{{0, 0}, {1, 1}, {0, 0}, {-40, -40}});
    // An image with almost no alpha gives the view a surface to drag by in the gaps between
    // swatches.
    kit::AddImage(view, Color(1, 1, 1, 0.01f));
    view.AddComponent<RectMask2D>();
    // Anchored and pivoted at the top edge, so the list grows downwards as rows are added.
    GameObject& list = kit::Rect(view.transform(), "container", Place{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.cellSize = L::kPaletteCell;
    grid.spacing = {16, 16};
    grid.columns = L::kPaletteColumns;
    // The mask would cut off a picked entry in the top row, which rises by kLift, 50; the 60 above
    // the row makes room for it.
    grid.paddingTop = 60;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &kit::RectOf(list);
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;

    // The five stroke sizes, biggest first, in a column at the left edge: a row above the palette
    // would hide the pet's feet.
    const float columnHeight = L::kStrokeStep * (PT_Painter::kStrokeSizes - 1) + L::kStrokeButton;
    // Five buttons at a step of 165 make a column of 4 * 165 + 150 = 810 pixels. Centred at 1035
    // it runs from 630 to 1440, just above the palette sheet, which ends at 600.
    GameObject& strokes = kit::Rect(t, "stroke", Place::At({0, 0}, {L::kStrokeColumnX, L::kStrokeColumnY},
                                                            {L::kStrokeButton, columnHeight}));
    for (int i = 0; i < PT_Painter::kStrokeSizes; ++i) {
        // The drawn sizes go 130, 110, 90, 70, 50, and the dots are shown at 0.8 of that, 104 down
        // to 40.
        const float size = 130.f - 20.f * static_cast<float>(i);
        // The centres run from 330 down to -330 in steps of 165, so the first and last buttons
        // touch the ends of the column.
        const float y = (columnHeight - L::kStrokeButton) * 0.5f - L::kStrokeStep * static_cast<float>(i);
        GameObject& button = kit::Panel(strokes.transform(), "StrokeSize(" + std::to_string(i) + ")",
                                        Place::Centered({0, y}, {L::kStrokeButton, L::kStrokeButton}),
                                        P(palette::kTextDark).WithAlpha(0.75f), 75);
        kit::AddButton(button, WithSound(h.sounds, [p = Ref<PT_Painter>(&h.painter), i] {
                           if (p) p->StrokeSize(i);
                       }));
        GameObject& dot = kit::Rect(button.transform(), "Dot", Place::Centered({0, 0}, {size * 0.8f, size * 0.8f}));
        auto& image = kit::AddImage(dot, Color::White(), kit::DiscSprite(static_cast<int>(size)));
        image.raycastTarget = false;
        // The order must follow PT_Painter::strokeVal, biggest first, because ChangeStrokeColor
        // tints the icon at strokeIndex.
        h.painter.imageColorPick.push_back(Ref<Image>(&image));
    }
    // The column is hidden on its own as well as with the panel, so activating the panel does not
    // by itself show the sizes.
    strokes.SetActive(false);

    h.ui.painterGO = Ref<GameObject>(&panel);
    h.ui.graphMarkerTxt = Ref<Text>(title.GetComponent<Text>());
    h.ui.painterScroll = Ref<ScrollRect>(&scroll);
    h.ui.stroke = Ref<GameObject>(&strokes);
    // Without this container PT_PaintUI makes no entries at all.
    h.paintUI.container = Ref<Transform>(&list.transform());
    panel.SetActive(false);
}

// Builds the bath screen and gives PT_Shower the pictures, bar and warning it works on. The
// warning and the progress bar are hidden apart from the panel, so activating the panel leaves
// them out of sight until they are shown themselves.
void BuildBath(const Hooks& h, Transform& canvas) {
    GameObject& panel = kit::Rect(canvas, "banieraGO", Place::Fill());
    Transform& t = panel.transform();
    GameObject& back = kit::IconButton(t, "CloseBaniar", Place::At({0, 1}, {120, L::kTopRow}, {150, 150}), Icon::Back,
                                       P(palette::kPrimary), WithSound(h.sounds, Call(h.ui, &PT_UIManager::CloseBaniar)));
    kit::Label(t, "Title", Place::At({0.5f, 1}, {0, L::kTopRow}, {760, 130}), "¡Hora del baño!", 64, P(palette::kTextDark));
    GameObject& water = RoundButton(t, "WaterClick", Place::At({0.5f, 0}, {-220, 220}, {340, 170}), "Agua", P(palette::kPrimary),
                                    WithSound(h.sounds, Call(h.shower, &PT_Shower::WaterClick)));
    GameObject& brush = RoundButton(t, "BrushClick", Place::At({0.5f, 0}, {220, 220}, {340, 170}), "Cepillo", P(palette::kSecondary),
                                    WithSound(h.sounds, Call(h.shower, &PT_Shower::BrushClick)));
    Image& fill = kit::FillBar(t, "showerStatusBar", Place::At({0.5f, 1}, {0, -300}, {800, 70}), P(palette::kTextDark).WithAlpha(0.2f),
                               P(palette::kSuccess));
    // FillBar returns the moving fill; its parent is taken so that the track and the fill hide
    // together.
    GameObject* barRoot = &fill.transform().parent()->gameObject();  // the bar's track
    GameObject* warningRoot = nullptr;
    GameObject& card = kit::PopupCard(t, "warningGO", {860, 560}, "¡Termina el baño!", &warningRoot);
    kit::Label(card.transform(), "Message", Place::Centered({0, 40}, {760, 200}), "Tu mascota sigue con jabón. ¡Tállala hasta que brille!",
               50, P(palette::kTextDark));
    kit::TextButton(card.transform(), "CloseWarning", Place::At({0.5f, 0}, {0, 120}, {400, 150}), "¡Sí!", P(palette::kSuccess),
                    WithSound(h.sounds, [w = Ref<GameObject>(warningRoot)] {
                        if (w) w->SetActive(false);
                    }));
    warningRoot->SetActive(false);

    h.shower.uIManager = Ref<PT_UIManager>(&h.ui);
    h.shower.soundScript = Ref<PT_Sounds>(&h.sounds);
    h.shower.waterImg = Ref<Image>(water.GetComponent<Image>());
    h.shower.brushImg = Ref<Image>(brush.GetComponent<Image>());
    // At rest each button keeps its own picture; while its tool is on it is sunk in a deep rim.
    h.shower.waterOnSprite = h.shower.brushOnSprite = water.GetComponent<Image>()->sprite;
    h.shower.waterOffSprite = h.shower.brushOffSprite = kit::RoundedSprite(340, 170, 51, palette::kWhite, {22, palette::kTextDark.WithAlpha(150)});
    h.shower.showerStatusBar = Ref<Image>(&fill);
    h.shower.progressBar = Ref<GameObject>(barRoot);
    barRoot->SetActive(false);
    h.shower.warningGO = Ref<GameObject>(warningRoot);
    h.ui.banieraGO = Ref<GameObject>(&panel);
    h.ui.backShowerIcon = Ref<GameObject>(&back);
    panel.SetActive(false);
}

// Lays the pets out as a grid of tiles, each with its own PT_LockerBtn. The scene puts this panel
// on the popup canvas, so it covers the other screens while it is open.
void BuildCollection(const Hooks& h, Transform& canvas) {
    GameObject& panel = kit::Panel(canvas, "coleccionGO", Place::Fill(), P(palette::kBackground));
    Transform& t = panel.transform();
    kit::Label(t, "Title", Place::At({0.5f, 1}, {0, L::kTopRow}, {800, 130}), "Mis mascotas", 80, P(palette::kTextDark));
    kit::IconButton(t, "CloseCollection", Place::At({1, 1}, {-120, L::kTopRow}, {150, 150}), Icon::Close, P(palette::kDanger),
                    WithSound(h.sounds, Call(h.ui, &PT_UIManager::CloseCollection)));
    const Rgba8 colors[] = {palette::kPrimary, palette::kAccent, palette::kSecondary, palette::kSuccess, palette::kWarning};
    const float width = L::kCollectionColumns * L::kCollectionCell.x + (L::kCollectionColumns - 1) * 20.f;
    for (int i = 0; i < pets::kPetCount; ++i) {
        const int column = i % L::kCollectionColumns, row = i / L::kCollectionColumns;
        // The row is 4 * 230 + 3 * 20 = 980 pixels wide and centred, so the columns stand at -375,
        // -125, 125 and 375. Rows are 230 + 60 = 290 apart: pet 5 falls in column 1 of row 1, at
        // (-125, -620).
        const Vec2 at{-width / 2 + L::kCollectionCell.x / 2 + column * (L::kCollectionCell.x + 20), -330.f - row * (L::kCollectionCell.y + 60)};
        GameObject& button = kit::Panel(t, "LockerBtn(" + std::to_string(i) + ")", Place::At({0.5f, 1}, at, L::kCollectionCell),
                                        P(colors[i % 5]), 60);
        auto& locker = button.AddComponent<PT_LockerBtn>();
        locker.petsManager = Ref<PT_PetsManager>(&h.manager);
        locker.uIManager = Ref<PT_UIManager>(&h.ui);
        GameObject& picture = kit::Rect(button.transform(), "petImg", Place::Centered({0, 10}, {150, 150}));
        auto& image = kit::AddImage(picture, Color::White(), kit::RoundedSprite(150, 150, 75, palette::kWhite));
        image.raycastTarget = false;
        image.color = Color::FromRgba8(pets::DefaultSkin(i)->GetPixel(pets::kSkinSize / 2, pets::kSkinSize / 2));
        locker.petImg = Ref<Image>(&image);
        locker.petUnlockedImg = kit::DiscSprite(150);
        // The name hangs below the tile and is 60 high, just filling the gap before the next row.
        kit::Label(button.transform(), "Name", Place::At({0.5f, 0}, {0, -30}, {L::kCollectionCell.x + 20, 60}),
                   pet_catalogue::kPetName[static_cast<size_t>(i)], 30, P(palette::kTextDark));
        kit::AddButton(button, WithSound(h.sounds, Call(locker, &PT_LockerBtn::BtnPress)));
        // Added in pet order, so a locker's place in the list is its pet's number.
        h.manager.lockerBtn.push_back(Ref<PT_LockerBtn>(&locker));
    }
    h.ui.coleccionGO = Ref<GameObject>(&panel);
    panel.SetActive(false);
}

// Builds the empty-slot message and the hints. The message's two buttons go to PT_UIManager, and
// its go-ahead button calls the same MM method as the button on the home screen.
void BuildPopups(const Hooks& h, Transform& canvas) {
    GameObject* mmRoot = nullptr;
    GameObject& card = kit::PopupCard(canvas, "mmMesageGO", {900, 640}, "¡Casilla vacía!", &mmRoot);
    kit::Label(card.transform(), "Message", Place::Centered({0, 60}, {800, 240}), "Haz un plumón nuevo en Rezaza Vezaz y aparecerá aquí.", 50,
               P(palette::kTextDark));
    kit::TextButton(card.transform(), "CloseMMmesage", Place::At({0.5f, 0}, {-210, 130}, {380, 150}), "Ahora no",
                    P(palette::kTextDark).WithAlpha(0.55f), WithSound(h.sounds, Call(h.ui, &PT_UIManager::CloseMMmesage)), 50);
    kit::TextButton(card.transform(), "GoToMM", Place::At({0.5f, 0}, {210, 130}, {380, 150}), "¡Vamos!", P(palette::kSuccess),
                    WithSound(h.sounds, Call(h.ui, &PT_UIManager::MM)), 50);
    mmRoot->SetActive(false);
    h.ui.mmMesageGO = Ref<GameObject>(mmRoot);

    // The hints: the start hint and the bath hint share one layer; the marker hand sits over the pet.
    GameObject& layer = kit::Panel(canvas, "tutorialsGO", Place::Fill(), P(palette::kTextDark).WithAlpha(0.55f));
    GameObject& start = kit::Label(layer.transform(), "initialTut", Place::Centered({0, 200}, {900, 400}),
                                   "¡Toca los botones para pintar, bañar y elegir tu mascota!", 64, P(palette::kTextLight));
    GameObject& bath = kit::Label(layer.transform(), "showerTut", Place::Centered({0, 200}, {900, 400}),
                                  "Abre el agua y talla a tu mascota con el cepillo.", 64, P(palette::kTextLight));
    kit::TextButton(layer.transform(), "HideTutorials", Place::Centered({0, -200}, {420, 160}), "¡Listo!", P(palette::kSuccess),
                    WithSound(h.sounds, Call(h.tutorials, &PT_HomeTutorials::HideTutorials)), 56);
    // The start hint is left active inside the hidden layer and the bath hint is not, so showing
    // the layer by itself shows the start hint.
    bath.SetActive(false);
    layer.SetActive(false);
    GameObject& tattoo = kit::Label(canvas, "tutorialTatto", Place::At({0.5f, 1}, {0, -420}, {900, 150}), "Toca tu mascota para pintar", 56,
                                    P(palette::kTextDark));
    // The painter ignores a finger that is over a screen element, so the hint lets touches through
    // to the pet.
    tattoo.GetComponent<Text>()->raycastTarget = false;
    // Above the pet, so the words and the tapping hand leave the body and the stroke sizes clear.
    GameObject& hand = kit::Rect(tattoo.transform(), "tutorialTattoHand", Place::Centered({0, -260}, {160, 160}));
    kit::AddImage(hand, P(palette::kAccent), kit::DiscSprite(160)).raycastTarget = false;
    hand.SetActive(false);
    tattoo.SetActive(false);
    h.tutorials.tutorialsGO = Ref<GameObject>(&layer);
    h.tutorials.initialTut = Ref<GameObject>(&start);
    h.tutorials.showerTut = Ref<GameObject>(&bath);
    h.tutorials.tutorialTatto = Ref<GameObject>(&tattoo);
    h.tutorials.tutorialTattoHand = Ref<GameObject>(&hand);
    h.tutorials.handOn = kit::DiscSprite(120);
    h.tutorials.handOff = kit::DiscSprite(160);
}

// The first-visit notice: a dimmed background and a card that grows in.
void BuildWarning(const Hooks& h, Transform& canvas) {
    GameObject& background = kit::Panel(canvas, "backgroundPopUp", Place::Fill(), P(palette::kTextDark).WithAlpha(0.5f));
    GameObject& card = kit::Panel(canvas, "myPopUp", Place::Centered({0, 0}, {880, 620}), P(palette::kBackground), 60);
    kit::Label(card.transform(), "Title", Place::At({0.5f, 1}, {0, -110}, {800, 120}), "¡Hola!", 80, P(palette::kTextDark));
    kit::Label(card.transform(), "Message", Place::Centered({0, 20}, {780, 240}),
               "Pide a un adulto que te acompañe cuando uses la cámara y compartas tus fotos.", 48, P(palette::kTextDark));
    auto& pop = GameObject::Create("WarningPop").AddComponent<WarningPop>();
    kit::TextButton(card.transform(), "onHidePopUp", Place::At({0.5f, 0}, {0, 120}, {420, 150}), "¡Entendido!", P(palette::kSuccess),
                    WithSound(h.sounds, Call(pop, &WarningPop::onHidePopUp)), 52);
    // autoStartOnEnable is off, so the card does not grow on load; WarningPop is given the
    // component instead.
    auto& grow = card.AddComponent<ElementScaleAC>();
    grow.autoStartOnEnable = false;
    grow.duration = 0.35f;
    grow.curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The card stays active at zero scale, so it is invisible yet its component can still run; the
    // background is hidden by deactivating it.
    card.transform().SetLocalScale({0, 0, 0});
    background.SetActive(false);
    pop.backgroundPopUp = Ref<Image>(background.GetComponent<Image>());
    pop.myPopUp = Ref<ElementScaleAC>(&grow);
}

// Gives the painter and the palette their stamps, colours and entry templates. The starting brush
// is set directly, not through ChangeBrushColor, so no marker counts as picked yet. The painter's
// size icons are added later, by BuildPainter.
void BuildPainterParts(PT_Painter& painter, PT_PaintUI& paintUI, PT_Sounds& sounds, Camera& camera) {
    painter.cam = Ref<Camera>(&camera);
    painter.soundScript = Ref<PT_Sounds>(&sounds);
    // These indices are the brush numbers that palette entries pass on, so the stamps must stay in
    // this order.
    for (int i = 0; i < PT_Painter::kBrushTextures; ++i) painter.textures[static_cast<size_t>(i)] = paint_stamps::Stamp(i);
    painter.brush.stamp = painter.textures[1];
    painter.brush.scale = painter.strokeVal[static_cast<size_t>(painter.strokeIndex)];
    painter.brush.color = kit::FromPalette(palette::kAccent);
    // A disabled painter gets no Update, so a finger on the pet at home leaves no paint.
    painter.SetEnabled(false);

    // Eleven colours take palette indices 0 to 10 in this order; the marker slots begin at 12.
    // Adding more than one would run into them.
    paintUI.defaultColors = {Color{0.93f, 0.2f, 0.2f, 1}, Color{1.f, 0.55f, 0.1f, 1}, Color{1.f, 0.88f, 0.1f, 1}, Color{0.3f, 0.8f, 0.3f, 1},
                             Color{0.2f, 0.8f, 0.9f, 1},  Color{0.2f, 0.4f, 0.95f, 1}, Color{0.6f, 0.3f, 0.85f, 1}, Color{1.f, 0.5f, 0.75f, 1},
                             Color{0.55f, 0.35f, 0.2f, 1}, Color::Black(),            Color::White()};
    paintUI.Colors2021 = {Color{1.f, 0.35f, 0.6f, 1}, Color{0.1f, 0.75f, 0.65f, 1}, Color{0.55f, 0.35f, 1.f, 1}};
    paintUI.aeroEntry = PaletteEntry(false, -1, true);
    paintUI.nullAeroEntry = PaletteEntry(true, -1, true);
    paintUI.markerEntry = PaletteEntry(false, -1, false);
    paintUI.nullMarkerEntry = PaletteEntry(true, -1, false);
    for (int k = 0; k < PT_PaintUI::kSpecialMarkers; ++k) paintUI.specialEntry[static_cast<size_t>(k)] = PaletteEntry(false, k, false);
    paintUI.separator = Separator("Separator");
    paintUI.separatorDefaultMarkers = Separator("SeparatorDefaultMarkers");
    paintUI.separatorSpecialMarkers = Separator("SeparatorSpecialMarkers");
}

}  // namespace

// Lays out the title and a bar that starts empty, then gives the bar to PT_Loading to work with.
void BuildPetsIntroScene(Scene&) {
    GameObject& canvas = kit::Canvas("LoadingCanvas");
    kit::Panel(canvas.transform(), "Background", Place::Fill(), P(palette::kSecondary));
    kit::Label(canvas.transform(), "Title", Place::Centered({0, 200}, {900, 200}), "Zozavi Zeru", 110, P(palette::kTextDark));
    kit::Label(canvas.transform(), "Loading", Place::Centered({0, -60}, {900, 120}), "Cargando...", 64, P(palette::kTextDark));
    Image& bar = kit::FillBar(canvas.transform(), "loadingBar", Place::Centered({0, -220}, {800, 80}), P(palette::kWhite),
                              P(palette::kPrimary));
    bar.SetFillAmount(0);
    auto& loading = GameObject::Create("PT_Loading").AddComponent<PT_Loading>();
    loading.loadingBar = Ref<Image>(&bar);
}

// Builds the game scene in dependency order: first the world, the sounds and the scripts, then the
// screens, whose builders write their panels and pictures into those scripts, and last the links
// PT_UIManager needs to the others.
void BuildPetsGameScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();
    World w = BuildWorld();
    PT_Sounds& sounds = BuildSounds();
    auto& ui = GameObject::Create("PT_UIManager").AddComponent<PT_UIManager>();
    GameObject& painterGo = GameObject::Create("PT_Painter");
    auto& painter = painterGo.AddComponent<PT_Painter>();
    auto& paintUI = GameObject::Create("PT_PaintUI").AddComponent<PT_PaintUI>();
    auto& tutorials = GameObject::Create("PT_HomeTutorials").AddComponent<PT_HomeTutorials>();
    BuildPainterParts(painter, paintUI, sounds, *w.camera);

    const Hooks hooks{ui, sounds, *w.manager, *w.shower, painter, paintUI, tutorials};
    // Order 10 here against 20 for the popups puts the collection, messages and notice over the
    // screens.
    Transform& screens = kit::Canvas("ScreensCanvas", L::kScreensOrder).transform();
    BuildHome(hooks, screens);
    BuildPainter(hooks, screens);
    BuildBath(hooks, screens);
    Transform& popups = kit::Canvas("PopupCanvas", L::kPopupOrder).transform();
    // On this canvas later parts draw over earlier ones, so the first-visit notice comes last and
    // lies above the messages, which lie above the collection.
    BuildCollection(hooks, popups);
    BuildPopups(hooks, popups);
    BuildWarning(hooks, popups);

    ui.petsManager = Ref<PT_PetsManager>(w.manager);
    ui.painterScript = Ref<PT_Painter>(&painter);
    ui.moveMeshScript = Ref<PT_MoveMesh1Axis>(w.move);
    ui.showerScript = Ref<PT_Shower>(w.shower);
    ui.paintUI = Ref<PT_PaintUI>(&paintUI);
    ui.soundScript = Ref<PT_Sounds>(&sounds);
    ui.tutorials = Ref<PT_HomeTutorials>(&tutorials);
    ui.tina = Ref<GameObject>(w.tub);
    // The rig is the camera's own transform, so moving it moves the view; the home pose is the one
    // BuildCamera already set.
    ui.cameraRig = Ref<Transform>(&w.camera->transform());
    ui.homeCameraPos = L::kHomeCamera;
    ui.homeLookAt = L::kHomeLookAt;
    ui.bathCameraPos = L::kBathCamera;
    ui.bathLookAt = L::kBathLookAt;
}

// Builds nothing itself: it ties each scene's address to the function that builds it, so a new
// pets scene needs its own entry here.
void RegisterPetsScenes(SceneCatalogue& catalogue) {
    catalogue.AddAddressedScene(scenes::kPets, BuildPetsIntroScene);
    catalogue.AddAddressedScene(scenes::kPetsGame, BuildPetsGameScene);
    catalogue.AddAddressedScene(scenes::kPetsAR, BuildPetsARScene);
}

}  // namespace pombo
