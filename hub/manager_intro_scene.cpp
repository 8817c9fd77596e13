/*
 * Shows progress by elapsed time, not by how much is loaded. Update adds up frame times until they
 * pass kLoaderSeconds, then sets the activation flag that Start cleared on the load of build
 * position 1.
 */
#include "hub/manager_intro_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"

namespace pombo {

void ManagerIntroScene::Start() {
    vexa::Screen::SetOrientation(vexa::ScreenOrientation::Portrait);
    vexa::Prefs::SetInt(kStartKey, 1);
    LoadLevelAsyncc();
    vexa::Log::Message("El menu ya se cargo asincronamente");
}

void ManagerIntroScene::LoadLevelAsyncc() {
    async = vexa::Engine::current().LoadSceneAsync(1, vexa::LoadSceneMode::Single);
    async->allowSceneActivation = false;
}

void ManagerIntroScene::LoadLevel() {
    if (async) async->allowSceneActivation = true;
}

void ManagerIntroScene::Update() {
    if (loadingTimer <= kLoaderSeconds) {
        loadingTimer += vexa::Time::deltaTime();
        if (loadingBar) loadingBar->SetFillAmount(loadingTimer / kLoaderSeconds);
        return;
    }
    vexa::Log::Message("Abriendo Menu");
    // Reached again each frame until the scene changes; setting the flag once more alters nothing.
    LoadLevel();
}

}  // namespace pombo
