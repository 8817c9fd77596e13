// The start-up loader scene (build position 0): the brand's title over a five-second bar while the
// menu loads behind it; analytics, push messaging and the social client start here.
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "hub/hub_scenes.h"
#include "hub/manager_intro_scene.h"
#include "services/init_pushline.h"
#include "services/init_sochub.h"
#include "services/init_vexa_analytics.h"
#include "ui/kit/scene_kit.h"

namespace pombo {

using namespace vexa;
using kit::Place;

void BuildIntroScene(Scene&) {
    auto& cameraGo = GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    auto& camera = cameraGo.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kit::FromPalette(palette::kPrimary);

    GameObject& canvasGo = kit::Canvas("Canvas");
    Transform& canvas = canvasGo.transform();
    kit::Panel(canvas, "Background", Place::Fill(), kit::FromPalette(palette::kPrimary));
    // Each place is an offset from the canvas's middle and a size. The title covers 100 to 400 in
    // y, the tagline -40 to 80 and the bar -335 to -265, so none overlap.
    kit::Label(canvas, "Title", Place::Centered({0, 250}, {1000, 300}), "Pombo", 220, kit::FromPalette(palette::kTextLight));
    kit::Label(canvas, "Tagline", Place::Centered({0, 20}, {1000, 120}), "¡Crea, pinta y juega!", 64,
               kit::FromPalette(palette::kTextLight));
    Image& bar = kit::FillBar(canvas, "loadingBar", Place::Centered({0, -300}, {800, 70}),
                              kit::FromPalette(palette::kTextLight).WithAlpha(0.35f), kit::FromPalette(palette::kAccent));

    GameObject& loader = GameObject::Create("ManagerIntroScene");
    // The loader drives this bar from its Update and skips it while the reference is empty, so
    // setting it just after the component is added is early enough.
    loader.AddComponent<ManagerIntroScene>().loadingBar = &bar;
    // Each service gets an object of its own and the loader waits for none of them: the bar's time
    // runs on whether or not they have started.
    GameObject::Create("InitVexaAnalytics").AddComponent<InitVexaAnalytics>();
    GameObject::Create("InitPushline").AddComponent<InitPushline>();
    GameObject::Create("InitSochub").AddComponent<InitSochub>();
}

}  // namespace pombo
