// Entry scenes of the games still to come: a titled screen with each game's own way back to the hub.
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "hub/hub_scenes.h"
#include "services/additive_scene_switch.h"
#include "services/analytics_events.h"
#include "services/scene_addresses.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;

namespace {

// Returns to the hub the way the named game does.
class StandInGame : public Component {
public:
    // Makes a new sequence for each press, which then runs on this component; left empty, the
    // button does nothing.
    std::function<Sequence()> returnToHub;
    void ReturnPombo() {
        if (returnToHub) StartSequence(returnToHub(), "ReturnPombo");
    }
};

// Copied whole into the scene's builder, so address and title must point at text that outlives the
// registration, as literals do.
struct StandIn {
    const char* address;
    const char* title;
    std::function<Sequence()> way;
};

// The event goes out before the wait, so it is already sent when the switch to the hub begins.
Sequence ChemistryWayBack() {
    SendEvent("VavurOdizezuro", "NombreDelJuego", std::string("CHE_RETURN_POMBO"));
    co_await Wait(AdditiveSceneSwitch::kWaitBeforeSwitch);
    AdditiveSceneSwitch::ReturnToHub();
}

// Lets the current frame finish before it switches, and sends no event.
Sequence MarkerMakerWayBack() {
    co_await EndOfFrame();
    Log::Message("Regresando normal sin mandar metrica boton cerrar Rezaza Vezaz");
    AdditiveSceneSwitch::ReturnToHubByPosition();
}

// Nothing is awaited here; co_return is what makes the function a sequence like the other two.
Sequence PetsWayBack() {
    AdditiveSceneSwitch::ReturnToHubByPosition();
    co_return;
}

void BuildStandIn(const StandIn& s) {
    auto& cameraGo = GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    auto& camera = cameraGo.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kit::FromPalette(palette::kSecondary);
    GameObject& canvasGo = kit::Canvas("Canvas");
    Transform& canvas = canvasGo.transform();
    kit::Panel(canvas, "Background", Place::Fill(), kit::FromPalette(palette::kSecondary));
    kit::Label(canvas, "Title", Place::Centered({0, 300}, {1000, 300}), s.title, 110, kit::FromPalette(palette::TextOn(palette::kSecondary)));
    kit::Label(canvas, "Message", Place::Centered({0, 60}, {900, 160}), "¡Muy pronto!", 72, kit::FromPalette(palette::TextOn(palette::kSecondary)));
    auto& game = GameObject::Create("StandInGame").AddComponent<StandInGame>();
    game.returnToHub = s.way;
    // The handler holds a Ref and tests it, so a press after the component is gone does nothing.
    kit::TextButton(canvas, "ReturnPombo", Place::Centered({0, -300}, {560, 180}), "Volver", kit::FromPalette(palette::kAccent),
                    [g = Ref<StandInGame>(game)] {
                        if (g) g->ReturnPombo();
                    });
}

}  // namespace

// An address already in the catalogue is left alone, so a game that brings its own scene must be
// registered before this runs.
void RegisterGameStandIns(SceneCatalogue& catalogue) {
    const StandIn standIns[] = {
        {scenes::kRezazaVezaz, "Rezaza Vezaz", MarkerMakerWayBack},
        {scenes::kChemistry, "Zuvevo Zadidodor", ChemistryWayBack},
        {scenes::kPets, "Zozavi Zeru", PetsWayBack},
    };
    // The builder runs after this function has returned and its array is gone, hence the capture
    // of s by copy.
    for (const auto& s : standIns)
        if (!catalogue.FindByAddress(s.address)) catalogue.AddAddressedScene(s.address, [s](Scene&) { BuildStandIn(s); });
}

// The order gives the build positions: the intro gets 0 and the menu 1, the number
// ManagerIntroScene loads.
void RegisterHubScenes(SceneCatalogue& catalogue) {
    catalogue.AddBuildScene(scenes::kIntro, BuildIntroScene);
    catalogue.AddBuildScene(scenes::kMenu, BuildMenuScene);
}

}  // namespace pombo
