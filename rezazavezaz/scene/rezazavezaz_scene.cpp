/*
 * Puts the marker maker together from the workshop's world, the share stage and the screens, then
 * links them. The order is fixed by what each step needs: the world supplies the transition and
 * the machine's marker head, the managers and the share stage follow, and the screens take all of
 * these as hooks. Last come the links that need both sides, such as the progress bar for the fill
 * tube. Registering ties the build function to the scene's address in the catalogue.
 */
#include "rezazavezaz/scene/rezazavezaz_scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rezazavezaz/assembly/mm_fill_tube.h"
#include "rezazavezaz/assembly/mm_time_to_fill.h"
#include "rezazavezaz/assembly/mm_transition.h"
#include "rezazavezaz/flow/mm_bio.h"
#include "rezazavezaz/scene/mm_screens.h"
#include "rezazavezaz/common/mm_sound_bank.h"
#include "rezazavezaz/common/mm_sounds.h"
#include "rezazavezaz/flow/mm_ui_manager.h"
#include "rezazavezaz/mixing/mm_game_start.h"
#include "rezazavezaz/share/mm_share_stage.h"
#include "rezazavezaz/share/screenshot_share.h"
#include "rezazavezaz/store/mm_color_manager.h"
#include "rezazavezaz/scene/workshop_builder.h"
#include "services/check_time_game.h"

namespace pombo {

using namespace vexa;

namespace {

// The sounds share the mixing object with their AudioSource, which is kept from playing on its own
// at the start.
MM_Sounds& AddSounds(GameObject& mixHolder) {
    auto& source = mixHolder.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    auto& sounds = mixHolder.AddComponent<MM_Sounds>();
    mm_sound_bank::Fill(sounds);
    return sounds;
}

}  // namespace

void BuildRezazaVezazScene(Scene&) {
    GameObject::Create("CheckTimeGame").AddComponent<CheckTimeGame>();  // reports the play time when the scene goes
    MarkerWorkshop w = BuildMarkerWorkshop(nullptr);
    // Removes one bit from the camera's mask, so the share stage is not drawn in the play view.
    // For a layer 8 it would be the bit 256; the other layers keep their setting.
    w.camera->cullingMask &= ~(1u << ShareStageLayout::kLayer);
    MM_Sounds& sounds = AddSounds(*w.gameStartObject);

    auto& ui = GameObject::Create("uiManagerScript").AddComponent<MM_UI_Manager>();
    auto& colors = GameObject::Create("colorManagerScript").AddComponent<MM_ColorManager>();
    auto& bio = GameObject::Create("MM_Bio").AddComponent<MM_Bio>();
    MarkerShareStage stage = BuildShareStage(nullptr);

    // The transition's assemblyGO was set by the workshop builder, which is why the overlay on the
    // machine can be built in this call.
    const MarkerScreens screens =
        BuildMarkerScreens({ui, sounds, *w.transition, colors, bio, *stage.share, w.machineMarkerHead});

    ui.gameStartScript = w.gameStart;
    ui.timeToFillScript = w.timeToFill;
    ui.colorManagerScript = colors;
    ui.soundManagerScript = sounds;
    ui.shareText = stage.shareText;
    ui.transitionScript = w.transition;
    colors.uiManagerScript = ui;

    w.gameStart->uiManagerScript = ui;
    w.timeToFill->uiManagerScript = ui;
    MM_FillTube& fill = *w.fillTube;
    fill.uiManagerScript = ui;
    fill.soundScript = sounds;
    fill.absorbingBar = screens.absorbingBar;
    fill.absorbingBarAnim = screens.absorbingBarAnim;
    fill.markerAlgodon = screens.markerAlgodon;
    fill.markerAlgodon2 = screens.markerAlgodon2;
    fill.shareAlgodon = stage.shareAlgodon;

    MM_Transition& transition = *w.transition;
    // These fields stay empty until here, because the transition is made before the screens it
    // switches between.
    transition.transitionGO = screens.transitionGO;
    transition.giveNameGO = screens.giveNameGO;
    transition.markers = screens.markers;
    transition.markerButton = screens.markerButton;
}

void RegisterRezazaVezazScenes(SceneCatalogue& catalogue) { catalogue.AddAddressedScene(kRezazaVezazAddress, BuildRezazaVezazScene); }

}  // namespace pombo
