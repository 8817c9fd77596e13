/*
 * Assembles the nail studio scene in code and registers its builder under the scene's address.
 * Sounds, manager, tutorial and canvases are created first and gathered in a Parts record, which
 * the studio builders then receive in turn to add their share.
 */
#include "nails/scene/nail_studio_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/palette.h"
#include "nails/common/audio_manager.h"
#include "nails/common/nails_sounds.h"
#include "nails/common/uni_sounds.h"
#include "nails/scene/studio_parts.h"
#include "nails/share/share_emoji.h"
#include "nails/studio/manager.h"
#include "nails/tutorial/duziz_hands_tutorial.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;
using namespace pombo::nails;

namespace {

Uni_Sounds& AddSounds() {
    GameObject& go = GameObject::Create("Uni_Sounds");
    auto& music = go.AddComponent<AudioSource>();
    music.SetClip(nails_sounds::Music());
    music.SetLoop(true);
    music.SetVolume(0.6f);
    GameObject& fxGo = GameObject::Create("FxAudio", &go.transform());
    auto& fx = fxGo.AddComponent<AudioSource>();
    // Effects wait until they are played, so nothing sounds from this source when the scene opens.
    fx.SetPlayOnAwake(false);
    auto& sounds = go.AddComponent<Uni_Sounds>();
    // Effects get their own source on a child object, apart from the looping music and its volume.
    sounds.fBXAudio = fx;
    nails_sounds::Fill(sounds);
    // The plain switch also reaches the music; the studio's buttons use the stored one above.
    go.AddComponent<AudioManager>().BackgroundMusic = go;
    return sounds;
}

void AddCamera() {
    auto& cameraGo = GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    auto& camera = cameraGo.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kit::FromPalette(palette::kBackground);
}

}  // namespace

void BuildNailStudioScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();  // reports the play time when the scene goes
    AddCamera();
    // A local record that lasts only for the build; whatever is needed later must be stored in the
    // components, as is done for the manager below.
    studio::Parts p;
    p.sounds = &AddSounds();
    p.studio = &GameObject::Create("manager").AddComponent<manager>();
    p.hands = &GameObject::Create("DUZIZ_HandsTutorial").AddComponent<DUZIZ_HandsTutorial>();
    p.studio->mySounds = *p.sounds;
    p.studio->myShareEmoji = GameObject::Create("ShareEmoji").AddComponent<ShareEmoji>();

    p.world = &kit::Canvas("StudioCanvas", 0).transform();
    GameObject& tools = kit::Canvas("ToolsCanvas", 10);
    p.tools = &tools.transform();
    p.cursors = &kit::Canvas("CursorCanvas", 20).transform();
    p.popups = &kit::Canvas("PopupCanvas", 30).transform();
    p.tutorial = &kit::Canvas("TutorialCanvas", 40).transform();
    // Only the tools canvas is handed over here; the hand, cursors, popups and tutorial are on
    // canvases of their own.
    p.studio->objectsToHide = tools;

    // Each pointer set above has to be in place by now, since the builders get the scene's objects
    // through p.
    studio::BuildWorld(p);
    studio::BuildTopBar(p);
    studio::BuildCursors(p);
    studio::BuildPanels(p);
    studio::BuildPopups(p);
    studio::BuildTutorial(p);
    // Runs last, so that the panels and popups already exist when the manager opens its first
    // menu.
    p.studio->onShowPopUpMenuPrincipalCamara();
}

// Only stores the builder with the catalogue; no scene object is created in this function.
void RegisterNailStudioScenes(SceneCatalogue& catalogue) { catalogue.AddAddressedScene(scenes::kNailStudio, BuildNailStudioScene); }

}  // namespace pombo
