/*
 * Stamps the name and time of the first scene load it hears of and turns them into a duration when
 * the component is destroyed. OnEnable registers the listener and makes sure the shared helper
 * exists; OnDestroy hands the name and duration to that helper. The helper runs SendPlayTime,
 * which records the event at once and flushes it after a wait.
 */
#include "services/check_time_game.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "services/analytics_events.h"

namespace pombo {

vexa::Ref<CheckTimeGame::CoroutineHandler> CheckTimeGame::coroutineHandler;

namespace {

// Everything it needs is copied in: the measured component is being destroyed as this starts.
vexa::Sequence SendPlayTime(std::string sceneName, float elapsed) {
    // Written as a negation so that NaN is rejected along with negative values.
    if (!(elapsed >= 0)) {
        vexa::Log::Message("El tiempo de la escena fue negativo. No se enviará a Analytics.");
        co_return;
    }
    // Drops the fraction: 12.9 s is reported as 12.
    const int32_t seconds = static_cast<int32_t>(std::trunc(elapsed));
    vexa::Log::Message("El tiempo de la escena fue: " + std::to_string(seconds) + ". Nombre de la escena: " + sceneName);
    vexa::Analytics* client = AnalyticsClient();
    if (!client) co_return;
    client->RecordEvent(CheckTimeGame::kEventName, {{"NombreDelNivel", sceneName}, {"TiempoDelNivel", seconds}});
    vexa::Log::Message("Esperando para enviar métricas");
    co_await vexa::Wait(CheckTimeGame::kFlushDelaySeconds);
    // Looked up again because the client may have gone away during the wait.
    if (vexa::Analytics* still = AnalyticsClient()) still->Flush();
    vexa::Log::Message("Métricas enviadas");
}

}  // namespace

void CheckTimeGame::CoroutineHandler::OnApplicationQuit() { vexa::Destroy(&gameObject()); }

void CheckTimeGame::OnEnable() {
    // The listener captures this, so OnDisable has to remove it before the component goes.
    sceneLoadedListener_ = vexa::Engine::current().AddSceneLoadedListener(
        [this](vexa::Scene& scene, vexa::LoadSceneMode) { OnSceneLoaded(scene); });
    if (!coroutineHandler) {
        vexa::GameObject& helper = vexa::GameObject::Create("CoroutineHandler");
        coroutineHandler = vexa::Ref<CoroutineHandler>(&helper.AddComponent<CoroutineHandler>());
        vexa::DontDestroyOnLoad(helper);
    }
}

void CheckTimeGame::OnDisable() {
    // Zero means that no listener is registered, which makes a second call harmless.
    if (sceneLoadedListener_ == 0) return;
    // The engine itself may already be gone during shutdown, hence the lookup that can return
    // null.
    if (vexa::Engine* engine = vexa::Engine::currentOrNull()) engine->RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void CheckTimeGame::OnSceneLoaded(vexa::Scene& scene) {
    // Later loads, such as a scene added beside this one, must not restart the measurement.
    if (!isFirstLoad) return;
    sceneName = scene.name();
    startTime = vexa::Time::time();
    isFirstLoad = false;
}

void CheckTimeGame::OnApplicationPause(bool paused) {
    if (paused) {
        vexa::Prefs::SetFloat(kStartTimeKey, vexa::Time::time());
        vexa::Prefs::Save();
    } else if (!isFirstLoad) {
        startTime = vexa::Prefs::HasKey(kStartTimeKey) ? vexa::Prefs::GetFloat(kStartTimeKey) : vexa::Time::time();
    }
}

void CheckTimeGame::OnDestroy() {
    // With isFirstLoad still set there is no start time to subtract.
    if (isFirstLoad || !coroutineHandler) return;
    coroutineHandler->StartSequence(SendPlayTime(sceneName, vexa::Time::time() - startTime), "SendPlayTime");
}

}  // namespace pombo
