// The top bar (hub, restart, sound, box), the colour-combinations chart, the colour-ready card, the
// fill's progress bar and the parts laid over the assembly machine.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/flow/mm_screen_animations.h"
#include "rezazavezaz/scene/mm_screen_layout.h"
#include "rezazavezaz/scene/mm_screen_parts.h"
#include "rezazavezaz/common/mm_sound_bank.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/mixing/paint_mix.h"

namespace pombo::mm_screens {

using namespace vexa;
using kit::Place;
using L = MarkerScreenLayout;

namespace {

// Both corner helpers share one row height and one square size, so a bar button is placed by its x
// alone. This one measures x from the canvas's left edge.
Place TopLeft(float x) { return Place::At({0, 1}, {x, L::kTopRow}, {L::kTopButton, L::kTopButton}); }
// Anchored to the right corner, so x counts from the right edge and the button keeps its distance
// from that edge on a canvas of another width.
Place TopRight(float x) { return Place::At({1, 1}, {x, L::kTopRow}, {L::kTopButton, L::kTopButton}); }

// A round button with a word or a sign on it.
GameObject& RoundLabelButton(Transform& parent, const std::string& name, const Place& place, const std::string& sign, Color color,
                             Action onClick) {
    // The disc is drawn from the width alone, so the place has to be square; a taller place would
    // stretch the circle. It must also carry a real size, which rules out Place::Fill() here. The
    // label fills the button, so the sign stays centred at either of the two sizes used below.
    GameObject& go = kit::Rect(parent, name, place);
    kit::AddImage(go, color, kit::DiscSprite(static_cast<int>(place.size.x)));
    kit::AddButton(go, std::move(onClick));
    kit::Label(go.transform(), "Label", Place::Fill(), sign, 84, P(palette::kTextLight));
    return go;
}

// Two buttons share one spot and the UI manager gets both objects, so it can switch between them.
// They are made in this order because the later sibling is drawn over the earlier one; swapping
// the two blocks would leave the off icon on top.
void SoundSwitch(const ScreenHooks& h, Transform& bar) {
    // The off icon lies under the on icon: muting hides the on icon and shows what is below.
    GameObject& off = kit::Rect(bar, "audioOffGO", TopRight(L::kRightFirst));
    kit::IconButton(off.transform(), "UnMute", Place::Fill(), Icon::SpeakerOff, P(palette::kTextDark).WithAlpha(0.6f),
                    WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::UnMute)));
    // Same place as the off button, to the pixel. A different x would make the icon jump each time
    // the sound is switched.
    GameObject& on = kit::Rect(bar, "audioOnGO", TopRight(L::kRightFirst));
    kit::IconButton(on.transform(), "Mute", Place::Fill(), Icon::SpeakerOn, P(palette::kSuccess),
                    WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::Mute)));
    h.ui.audioOffGO = off;
    h.ui.audioOnGO = on;

    // The music gets an object of its own without a parent, so hiding the bar or its canvas does
    // not switch it off. Unlike the chart's slide sound, its play-on-awake setting is left as it
    // comes.
    GameObject& music = GameObject::Create("audioMusic");
    auto& tune = music.AddComponent<AudioSource>(mm_sound_bank::Music());
    tune.SetLoop(true);
    tune.SetVolume(0.6f);
    h.ui.audioMusic = music;
}

// One disc of paint on the chart. It is a picture only, so it is taken out of the raycast and a
// press on it is not caught.
void Swatch(Transform& row, const std::string& name, float x, Color color) {
    GameObject& go = kit::Rect(row, name, Place::Centered({x, 0}, {L::kChartSwatch, L::kChartSwatch}));
    kit::AddImage(go, color, kit::DiscSprite(L::kChartSwatch)).raycastTarget = false;
}

// One line of the chart: two paints, equal parts, and what they make.
void ChartRow(Transform& card, int index, Color a, Color b, Color made) {
    // Rows hang from the card's top edge: index 0, 1 and 2 give y = -300, -500 and -700. A step of
    // 200 with rows 180 high leaves a gap of 20. Inside the row the swatches stand at -270, 0 and
    // 270, with the signs halfway between them at -135 and 135.
    GameObject& row = kit::Rect(card, "Row" + std::to_string(index), Place::At({0.5f, 1}, {0, -300.f - index * 200.f}, {760, 180}));
    Swatch(row.transform(), "First", -270, a);
    kit::Label(row.transform(), "Plus", Place::Centered({-135, 0}, {80, 120}), "+", 90, P(palette::kTextDark));
    Swatch(row.transform(), "Second", 0, b);
    kit::Label(row.transform(), "Equals", Place::Centered({135, 0}, {80, 120}), "=", 90, P(palette::kTextDark));
    Swatch(row.transform(), "Made", 270, made);
}

// The panel starts at its closed x and the Animator on the chart slides it to the open one. The
// chart itself stays still, so what is parented to it rather than to the panel does not move
// along.
void Chart(const ScreenHooks& h, Transform& canvas) {
    GameObject& chart = kit::Rect(canvas, "combinationsAnim", Place::Fill());
    GameObject& panel = Card(chart.transform(), "combinationsPanel", Place::At({0, 1}, {L::kChartClosedX, L::kChartPanelY}, L::kChartPanelSize),
                             P(palette::kBackground), 60, {8, palette::kSecondary});
    kit::Label(panel.transform(), "Title", Place{{0, 1}, {1, 1}, {0, -50}, {-60, 150}, {0.5f, 1}}, "Combina colores", 76,
               P(palette::kTextDark));
    const Color y = MM_GameStart::kYellow, b = MM_GameStart::kBlue, r = MM_GameStart::kRed;
    // The arguments are the three paints, the parts of yellow, blue and red, and the total. Here 1
    // + 1 + 0 = 2, so yellow and blue count half each. The result is calculated from the paint
    // constants, so changing a paint there also changes the chart.
    ChartRow(panel.transform(), 0, y, b, PaintMix::Average(y, b, r, 1, 1, 0, 2));
    ChartRow(panel.transform(), 1, b, r, PaintMix::Average(y, b, r, 0, 1, 1, 2));
    ChartRow(panel.transform(), 2, y, r, PaintMix::Average(y, b, r, 1, 0, 1, 2));
    kit::Label(panel.transform(), "Hint", Place{{0, 0}, {1, 0}, {0, 60}, {-80, 110}, {0.5f, 0}},
               "¡Más gotas de un bote dan más de su color!", 40, P(palette::kTextDark));

    // A child of the chart and not of the panel, so the button stays in place to open and close
    // it. It has no click sound of its own because the chart carries a slide sound, handed to the
    // UI manager below.
    RoundLabelButton(chart.transform(), "CombinationsEnterAnim",
                     Place::At({0, 1}, L::kChartButtonAt, {L::kChartButton, L::kChartButton}), "?", P(palette::kSecondary),
                     Op(h.ui, &MM_UI_Manager::CombinationsEnterAnim));

    auto& sound = chart.AddComponent<AudioSource>(mm_sound_bank::ChartSlide());
    sound.SetPlayOnAwake(false);
    h.ui.combinationsAnimSound = sound;
    // The second name must match the panel made above, because that is the part the animation
    // moves; renaming one means renaming the other.
    h.ui.combinationsAnim = chart.AddComponent<Animator>(
        mm_anim::Chart("CombinationsEnterAnim", "combinationsPanel", L::kChartOpenX, L::kChartClosedX));
}

void ColorReadyCard(const ScreenHooks& h, Transform& canvas) {
    GameObject& card = Card(canvas, "colorReadyAnim", Place::At({0.5f, 0}, {0, L::kColorReadyY}, L::kColorReadySize),
                            P(palette::kBackground), 70, {8, palette::kSuccess});
    // Hidden by a zero scale and not by switching the card off, so the object and its Animator
    // stay active and the animation can grow the card into view.
    card.transform().SetLocalScale({0, 0, 1});
    kit::Label(card.transform(), "Title", Place{{0, 1}, {1, 1}, {0, -30}, {-80, 140}, {0.5f, 1}}, "¡Tu color está listo!", 72,
               P(palette::kTextDark));
    kit::TextButton(card.transform(), "AnotherColor", Place::At({0.5f, 0}, {-220, 130}, L::kCardButton), "Otro color",
                    P(palette::kSecondary), WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::AnotherColor)));
    kit::TextButton(card.transform(), "TimeToFill", Place::At({0.5f, 0}, {220, 130}, L::kCardButton), "¡A llenar!",
                    P(palette::kSuccess), WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::TimeToFill)));
    h.ui.colorReadyAnim = card.AddComponent<Animator>(mm_anim::ColorReadyPanel());
}

// The holder takes the show and hide animation while the bar inside it keeps its own normal scale.
// Both are returned through out, because the fill tube that drives them gets its links later, in
// the scene builder.
void FillBar(Transform& canvas, MarkerScreens& out) {
    GameObject& holder = kit::Rect(canvas, "absorbingBarAnim", Place::At({0.5f, 1}, {0, L::kFillBarY}, L::kFillBarSize));
    holder.transform().SetLocalScale({0, 0, 1});
    out.absorbingBar = &kit::FillBar(holder.transform(), "absorbingBar", Place::Centered({0, 0}, L::kFillBarSize),
                                     P(palette::kTextDark).WithAlpha(0.2f), P(palette::kPrimary));
    out.absorbingBarAnim = &holder.AddComponent<Animator>(mm_anim::ShownWhile("Start"));
}

// A canvas in the world, in screen pixels, under `parent`.
GameObject& WorldCanvas(const std::string& name, Transform& parent, Vec3 at, Vec2 size, int order) {
    // The size is given in canvas pixels and the scale turns it into world units: 100 pixels at a
    // scale of 0.01 would cover one unit. The object is created with a RectTransform because the
    // size is set on it. The order has to rise above the machine's sprites, which go up to 23.
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& canvas = go.AddComponent<vexa::Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.sortingOrder = order;
    kit::RectOf(go).SetSizeDelta(size);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale({L::kWorldCanvasScale, L::kWorldCanvasScale, 1});
    return go;
}

}  // namespace

// Siblings are drawn in the order they are made, so the colour-ready card covers the chart, and
// the progress bar lies over both.
void BuildPlayHud(const ScreenHooks& h, Transform& canvas, MarkerScreens& out) {
    Chart(h, canvas);
    ColorReadyCard(h, canvas);
    FillBar(canvas, out);
}

// Most of these buttons call the UI manager, but the box button calls the transition. It is also
// returned through out, because the scene builder hands it to the transition afterwards.
void BuildTopBar(const ScreenHooks& h, Transform& canvas, MarkerScreens& out) {
    kit::IconButton(canvas, "ReturnToMainMenu", TopLeft(L::kLeftFirst), Icon::House, P(palette::kAccent),
                    WithSound(h.sounds, &MM_Sounds::CloseClick, Op(h.ui, &MM_UI_Manager::ReturnToMainMenu)));
    RoundLabelButton(canvas, "Restart", TopLeft(L::kLeftSecond), "↻", P(palette::kPrimary),
                     WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.ui, &MM_UI_Manager::Restart)));
    SoundSwitch(h, canvas);
    out.markerButton = &kit::TextButton(canvas, "markerButton", Place::At({1, 1}, {L::kRightSecond, L::kTopRow}, L::kBoxButtonSize),
                                        "Mi caja", P(palette::kSecondary),
                                        WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.transition, &MM_Transition::ShowMarkers)),
                                        48);
}

// Needs the finished workshop: the transition must already hold its assemblyGO. Each part is built
// on its own condition, so a null head or an empty assemblyGO leaves out that part and nothing
// else.
void BuildAssemblyOverlay(const ScreenHooks& h) {
    if (GameObject* head = h.machineMarkerHead) {
        // The head's size is in world units, so it is divided by the canvas scale to get pixels.
        // With a scale of 0.01, a width of 1.5 units would become 150 pixels, which the canvas
        // shrinks back to 1.5.
        const Vec2 size = L::kMachineHeadSize / L::kWorldCanvasScale;
        GameObject& canvas = WorldCanvas("markerHeadCanvas", head->transform(), {0, 0, 0}, size, L::kMachineHeadOrder);
        GameObject& image = kit::Rect(canvas.transform(), "markerHead", Place::Fill());
        // The sprite and the tint are both white, so a colour set later on the image shows as it
        // is. The radius of 0.45 of the height makes the short sides nearly round.
        auto& cap = kit::AddImage(image, Color::White(),
                                  kit::RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.45f, palette::kWhite,
                                                     {5, palette::kTextDark}));
        cap.raycastTarget = false;
        h.ui.markerHead = cap;
    }
    if (GameObject* machine = h.transition.assemblyGO.get()) {
        GameObject& canvas = WorldCanvas("assemblyButtons", machine->transform(), L::kContinueAt, L::kContinueSize, L::kMachineHeadOrder);
        GameObject& next = kit::TextButton(canvas.transform(), "ShowMarkerName", Place::Fill(), "¡Ponle nombre!", P(palette::kSuccess),
                                           WithSound(h.sounds, &MM_Sounds::MenuButton, Op(h.transition, &MM_Transition::ShowMarkerName)),
                                           60);
        // The zero scale keeps the button out of sight while the delay runs. It is a child of the
        // machine's screen, which is built inactive, so the wait belongs to the time the screen is
        // shown.
        next.transform().SetLocalScale({0, 0, 1});
        next.AddComponent<Animator>(mm_anim::AppearAfter(L::kContinueDelay));
    }
}

}  // namespace pombo::mm_screens
