// The canvases of the marker maker, back to front, and the popups every screen shares.
#include "rezazavezaz/scene/mm_screens.h"

#include "engine/ui/image.h"
#include "rezazavezaz/flow/mm_bio.h"
#include "rezazavezaz/flow/mm_pictures.h"
#include "rezazavezaz/scene/mm_screen_layout.h"
#include "rezazavezaz/scene/mm_screen_parts.h"
#include "rezazavezaz/flow/mm_ui_manager.h"

namespace pombo {

namespace mm_screens {

using namespace vexa;
using kit::Place;
using L = MarkerScreenLayout;
using mm_pictures::TutorialStep;

// The sprite takes its pixel size from place.size with fractions cut off, so the place must carry
// a real size and not rely on stretched anchors alone.
GameObject& Card(Transform& parent, const std::string& name, const Place& place, Color color, float radius, Outline outline) {
    GameObject& go = kit::Rect(parent, name, place);
    kit::AddImage(go, color,
                  kit::RoundedSprite(static_cast<int>(place.size.x), static_cast<int>(place.size.y), radius, palette::kWhite, outline));
    return go;
}

GameObject& HiddenPopup(Transform& canvas, const std::string& name, Vec2 size, const std::string& title, GameObject*& root) {
    GameObject& card = kit::PopupCard(canvas, name, size, title, &root);
    // PopupCard has filled root by now. Hiding the root and not the card takes the whole popup off
    // the screen.
    root->SetActive(false);
    return card;
}

// Builds the tutorial and the credits, both hidden, and hands their roots to the components that
// own the matching close actions: the screen controller for the first, MM_Bio for the second.
void BuildPopups(const ScreenHooks& h, Transform& popups) {
    GameObject* tutorialRoot = nullptr;
    GameObject& tutorial = HiddenPopup(popups, "tutorial", L::kPopupCard, "¿Cómo se juega?", tutorialRoot);
    GameObject& picture = kit::Rect(tutorial.transform(), "tutorialImage", Place::Centered({0, -10},
                                                                                            {mm_pictures::kTutorialWidth, mm_pictures::kTutorialHeight}));
    auto& image = kit::AddImage(picture, Color::White(), mm_pictures::Tutorial(TutorialStep::Mixing));
    // The picture takes no part in hit testing, so it cannot catch a tap.
    image.raycastTarget = false;
    kit::TextButton(tutorial.transform(), "CloseTutorial", Place::At({0.5f, 0}, {0, 100}, {480, 150}), "¡Entendido!", P(palette::kSuccess),
                    WithSound(h.sounds, &MM_Sounds::CloseClick, Op(h.ui, &MM_UI_Manager::CloseTutorial)), 60);
    h.ui.tutorial = *tutorialRoot;
    h.ui.tutorialImage = image;
    // The mixing picture is already on the card, so the array holds just the three later steps, in
    // playing order.
    h.ui.tutorialImagesArray = {mm_pictures::Tutorial(TutorialStep::FillTube), mm_pictures::Tutorial(TutorialStep::CarryToMarker),
                                mm_pictures::Tutorial(TutorialStep::NameMarker)};

    GameObject* creditsRoot = nullptr;
    GameObject& credits = HiddenPopup(popups, "madebyme", L::kSmallPopupCard, "¡Lo encontraste!", creditsRoot);
    kit::Label(credits.transform(), "Message", Place::Centered({0, 60}, {780, 280}),
               "Rezaza Vezaz fue hecho con mucho cariño por el equipo de Pombo para Tintoya Toys.", 48, P(palette::kTextDark));
    kit::TextButton(credits.transform(), "CloseCredits", Place::At({0.5f, 0}, {0, 140}, {420, 160}), "¡Gracias!", P(palette::kAccent),
                    WithSound(h.sounds, &MM_Sounds::CloseClick, Op(h.bio, &MM_Bio::CloseCredits)), 56);
    // The root is stored, not the card, so switching this one object shows or hides the complete
    // popup.
    h.bio.madebyme = *creditsRoot;
}

// Fills its canvas, which at order 40 lies over the popups at 30. It starts hidden and goes back
// through out, because this builder gets no hooks to store it in.
void BuildCurtain(Transform& canvas, MarkerScreens& out) {
    GameObject& curtain = kit::Panel(canvas, "transitionGO", Place::Fill(), P(palette::kPrimary));
    kit::Label(curtain.transform(), "Title", Place::Centered({0, 0}, {900, 240}), "Rezaza Vezaz", 110, P(palette::kTextLight));
    curtain.SetActive(false);
    out.transitionGO = &curtain;
}

}  // namespace mm_screens

MarkerScreens BuildMarkerScreens(const ScreenHooks& hooks) {
    using namespace mm_screens;
    // Every pointer starts null, and the builders that receive out fill in their own. The assembly
    // overlay, the slot panels and the popups get only the hooks.
    MarkerScreens out;
    BuildPlayHud(hooks, kit::Canvas("PlayCanvas", L::kHudOrder).transform(), out);
    BuildAssemblyOverlay(hooks);
    // The naming screen and the marker box share this canvas, so both lie under the top bar.
    Transform& screens = kit::Canvas("ScreensCanvas", L::kScreensOrder).transform();
    BuildNamingScreen(hooks, screens, out);
    BuildMarkerBox(hooks, screens, out);
    // Order 25 puts the bar above the screens at 20 and below the popups at 30, so an open popup
    // can cover it.
    BuildTopBar(hooks, kit::Canvas("TopBarCanvas", L::kTopBarOrder).transform(), out);
    // One canvas carries the slot panels as well as the tutorial and credits, which keeps them all
    // at the same level under the curtain.
    Transform& popups = kit::Canvas("PopupCanvas", L::kPopupOrder).transform();
    BuildSlotPanels(hooks, popups);
    BuildPopups(hooks, popups);
    BuildCurtain(kit::Canvas("CurtainCanvas", L::kCurtainOrder).transform(), out);
    return out;
}

}  // namespace pombo
