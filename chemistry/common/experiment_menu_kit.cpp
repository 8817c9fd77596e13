/*
 * Builds the canvas with the gear button, the menu, the finish banner and the restart popup, then
 * wires them to the screen flow and the menu panel. Buttons hold weak-style references and look
 * their target up at each tap; the restart and leaving buttons call the flow, while opening and
 * closing the menu goes to the panel. Creation order sets what is drawn on top, and the popups are
 * hidden only after the wiring is done.
 */
#include "chemistry/common/experiment_menu_kit.h"

#include "chemistry/common/experiment_menu_panel.h"
#include "chemistry/common/experiment_screen_flow.h"
#include "engine/render/palette.h"
#include "engine/render/procedural.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using kit::FromPalette;
using kit::Place;
using vexa::Color;
using vexa::GameObject;
using vexa::Ref;
using vexa::Transform;

namespace {

constexpr vexa::Vec2 kMenuCard{900, 1120};
constexpr vexa::Vec2 kAdviceCard{880, 720};
constexpr vexa::Vec2 kMenuButton{700, 190};
constexpr int kButtonFont = 64;

// A button that plays the click and then calls the flow, if both are still there.
std::function<void()> Tap(Ref<ExperimentScreenFlow> flow, std::function<void()> click, void (ExperimentScreenFlow::*op)()) {
    return [flow, click = std::move(click), op] {
        if (click) click();
        if (auto* f = flow.get()) (f->*op)();
    };
}

// A rounded card made of plain rectangles and four corner discs, so no large rounded texture is
// needed for it.
GameObject& RoundedCard(Transform& parent, const std::string& name, vexa::Vec2 size, Color color, float radius) {
    GameObject& card = kit::Rect(parent, name, Place::Centered({0, 0}, size));
    Transform& c = card.transform();
    // The two rectangles form a cross that leaves a square gap at each corner for a disc. For the
    // 900x1120 menu card with radius 60 they measure 780x1120 and 900x1000.
    kit::AddImage(kit::Rect(c, "Middle", Place::Centered({0, 0}, {size.x - 2 * radius, size.y})), color);
    kit::AddImage(kit::Rect(c, "Sides", Place::Centered({0, 0}, {size.x, size.y - 2 * radius})), color);
    const int diameter = static_cast<int>(2 * radius);
    for (vexa::Vec2 corner : {vexa::Vec2(-1, -1), vexa::Vec2(1, -1), vexa::Vec2(1, 1), vexa::Vec2(-1, 1)}) {
        // Moves each disc's centre inwards by the radius on both axes: on the 900x1120 card with
        // radius 60 the corner (1, 1) gives (390, 500).
        vexa::Vec2 at = corner * (size * 0.5f - vexa::Vec2(radius));
        kit::AddImage(kit::Rect(c, "Corner", Place::Centered(at, {2 * radius, 2 * radius})), color, kit::DiscSprite(diameter));
    }
    // Covers the images present at this point, so buttons that callers add to the card afterwards
    // keep taking touches.
    for (auto* image : card.GetComponentsInChildren<vexa::Image>()) image->raycastTarget = false;
    return card;
}

// The dimmed full-screen popup with its card; returns the card for its contents.
GameObject& Popup(Transform& canvas, const std::string& name, vexa::Vec2 cardSize, const std::string& title, GameObject** root) {
    // The caller gets this outer object through root and must hide it rather than the card, or the
    // dimming layer would stay and go on taking touches.
    GameObject& popup = kit::Rect(canvas, name, Place::Fill());
    kit::AddImage(popup, Color(0, 0, 0, 0.55f));  // takes the touches meant for what is behind
    GameObject& card = RoundedCard(popup.transform(), "Card", cardSize, FromPalette(vexa::palette::kBackground), 60);
    kit::Label(card.transform(), "Title", Place{{0, 1}, {1, 1}, {0, -40}, {-80, 200}, {0.5f, 1}}, title, 64,
               FromPalette(vexa::palette::kTextDark));
    *root = &popup;
    return card;
}

GameObject& BuildFinishScreen(Transform& canvas, const ExperimentMenuNames& names) {
    // A banner over the top of the experiment, so the child still sees what they made.
    GameObject& screen = kit::Rect(canvas, names.finishScreen, Place::Fill());
    GameObject& banner = RoundedCard(screen.transform(), "Banner", {980, 300}, FromPalette(vexa::palette::kSecondary), 80);
    // RoundedCard centres what it builds; anchoring to the top middle instead keeps the banner 250
    // from the top edge whatever the canvas height.
    kit::RectOf(banner).SetAnchors({0.5f, 1}, {0.5f, 1});
    kit::RectOf(banner).SetAnchoredPosition({0, -250});
    kit::Label(banner.transform(), "Title", Place::Fill(), names.finishTitle, 76, FromPalette(vexa::palette::kTextDark));
    // The stars overhang the banner's upper and lower edges: one centred at y 130 with height 120
    // reaches 190, while the banner ends at 150.
    for (vexa::Vec2 at : {vexa::Vec2(-420, 130), vexa::Vec2(420, 130), vexa::Vec2(-380, -150), vexa::Vec2(380, -150)}) {
        vexa::StarShape star;
        star.size = 120;
        star.fill = vexa::palette::kWhite;
        GameObject& s = kit::Rect(banner.transform(), "Star", Place::Centered(at, {120, 120}));
        // The star is drawn white so the image colour can tint it. It needs its own raycastTarget
        // setting because RoundedCard switched off touches before the stars existed.
        kit::AddImage(s, FromPalette(vexa::palette::kAccent), vexa::Sprite::FromTexture(vexa::ProceduralCache::Shared().Get(star)))
            .raycastTarget = false;
    }
    return screen;
}

// closeMenu arrives with its click sound already included, while the other three buttons get
// theirs from Tap. The close button is handed back because the panel hides it separately once the
// experiment has ended.
GameObject& BuildMenu(Transform& canvas, const ExperimentMenuNames& names, Ref<ExperimentScreenFlow> flow,
                      const std::function<void()>& click, std::function<void()> closeMenu, GameObject** closeButton) {
    GameObject* root = nullptr;
    GameObject& card = Popup(canvas, names.menu, kMenuCard, "¿Qué quieres hacer?", &root);
    Transform& c = card.transform();
    // Buttons are 190 high and their centres 210 to 220 apart, leaving gaps of 20 to 30. The
    // lowest ends at -515, inside the card's edge at -560.
    kit::TextButton(c, "RestartBtn", Place::Centered({0, 230}, kMenuButton), "Otra vez",
                    FromPalette(vexa::palette::kSuccess), Tap(flow, click, &ExperimentScreenFlow::RestartBtn), kButtonFont);
    // The flow is read directly here to name the button, so it must be alive during the build, not
    // just at the tap.
    kit::TextButton(c, flow->backToChemistryOperation(), Place::Centered({0, 10}, kMenuButton), "Más experimentos",
                    FromPalette(vexa::palette::kPrimary), Tap(flow, click, &ExperimentScreenFlow::BackToChemistry),
                    kButtonFont);
    kit::TextButton(c, "ReturnPombo", Place::Centered({0, -210}, kMenuButton), "Volver a Pombo",
                    FromPalette(vexa::palette::kAccent), Tap(flow, click, &ExperimentScreenFlow::ReturnPombo), kButtonFont);
    *closeButton = &kit::TextButton(c, "CloseMenu", Place::Centered({0, -420}, kMenuButton), "Seguir jugando",
                                    FromPalette(vexa::palette::kWarning), std::move(closeMenu), kButtonFont);
    return *root;
}

// The confirm button calls Restart and not RestartBtn, which would only show this popup again
// while the experiment is running.
GameObject& BuildRestartAdvice(Transform& canvas, Ref<ExperimentScreenFlow> flow, const std::function<void()>& click) {
    GameObject* root = nullptr;
    GameObject& card = Popup(canvas, "restartAdvice", kAdviceCard, "¿Empezar de nuevo?", &root);
    Transform& c = card.transform();
    kit::Label(c, "Message", Place::Centered({0, 60}, {760, 200}), "Tu experimento se borrará.", 56,
               FromPalette(vexa::palette::kTextDark));
    // "Sí" erases the experiment: the warning colour; "No" keeps it: the go-ahead colour.
    kit::TextButton(c, "Restart", Place::Centered({-190, -200}, {320, 180}), "Sí", FromPalette(vexa::palette::kDanger),
                    Tap(flow, click, &ExperimentScreenFlow::Restart), kButtonFont);
    kit::TextButton(c, "CloseRestartAdvice", Place::Centered({190, -200}, {320, 180}), "No",
                    FromPalette(vexa::palette::kSuccess), Tap(flow, click, &ExperimentScreenFlow::CloseRestartAdvice),
                    kButtonFont);
    return *root;
}

}  // namespace

ExperimentMenus BuildExperimentMenus(ExperimentScreenFlow& flow, const ExperimentMenuNames& names,
                                     std::function<void()> clickSound) {
    Ref<ExperimentScreenFlow> flowRef(flow);
    ExperimentMenus out;
    GameObject& canvas = kit::Canvas("ExperimentMenus", kExperimentMenusSortingOrder);
    out.canvas = &canvas;
    auto& panel = canvas.AddComponent<ExperimentMenuPanel>();
    out.panel = &panel;
    Ref<ExperimentMenuPanel> panelRef(panel);
    // Does for the panel's operations what Tap does for the flow's: click first, then call the
    // panel if it still exists.
    auto withPanel = [panelRef, clickSound](void (ExperimentMenuPanel::*op)()) {
        return [panelRef, clickSound, op] {
            if (clickSound) clickSound();
            if (auto* p = panelRef.get()) (p->*op)();
        };
    };

    // Created first, so the menu and the restart popup are drawn over the gear.
    GameObject& open = kit::IconButton(canvas.transform(), "OpenMenu", Place::At({1, 1}, {-110, -110}, {150, 150}),
                                       vexa::Icon::Gear, FromPalette(vexa::palette::kPrimary),
                                       withPanel(&ExperimentMenuPanel::OpenMenu));
    GameObject* close = nullptr;
    out.menu = &BuildMenu(canvas.transform(), names, flowRef, clickSound, withPanel(&ExperimentMenuPanel::CloseMenu), &close);
    // After the menu, so the words are drawn over its dimming layer; its images take no touches.
    out.finishScreen = &BuildFinishScreen(canvas.transform(), names);
    out.restartAdvice = &BuildRestartAdvice(canvas.transform(), flowRef, clickSound);

    panel.flow = flowRef;
    panel.menu = Ref<GameObject>(out.menu);
    panel.openButton = Ref<GameObject>(&open);
    panel.closeButton = Ref<GameObject>(close);
    flow.restartAdvice = Ref<GameObject>(out.restartAdvice);
    // The path depends on the names "Banner" and "Title" given in BuildFinishScreen; renaming
    // either there means changing it here.
    flow.finishTitle = Ref<vexa::Text>(out.finishScreen->transform().Find("Banner/Title")->gameObject().GetComponent<vexa::Text>());
    flow.endingTitles = names.endingTitles;

    // Only the three screens are switched off. The canvas stays active because it carries the
    // panel, whose LateUpdate keeps the buttons current.
    out.finishScreen->SetActive(false);
    out.menu->SetActive(false);
    out.restartAdvice->SetActive(false);
    return out;
}

}  // namespace pombo
