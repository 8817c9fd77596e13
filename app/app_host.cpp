#include "app/app_host.h"

#include "app/scene_registry.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/net_system.h"

namespace pombo {

AppHost::AppHost(AppOptions options) : options_(std::move(options)) {}

AppHost::~AppHost() {
    if (engine_) engine_->NotifyQuit();
    engine_.reset();  // scenes may still write settings while they go
    settings_.reset();
}

bool AppHost::Boot() {
    using namespace vexa;
    Application::SetHeadless(options_.headless);
    Application::SetDataPath(options_.dataDir.empty() ? Application::DefaultDataPath() : options_.dataDir);
    Random::Seed(options_.seed);

    std::shared_ptr<TimeSource> clock;
    if (options_.headless) {
        manualClock_ = std::make_shared<ManualTimeSource>();
        clock = manualClock_;
    }
    settings_ = std::make_unique<SettingsStore>(Application::persistentDataPath());
    engine_ = std::make_unique<Engine>(clock);
    engine_->SetSettings(settings_.get());

    NetSystem& net = NetSystem::Install(*engine_);
    Analytics& analytics = net.analytics();
    analytics.SetEventsFile(options_.eventsFile.empty() ? Application::persistentDataPath() + "/events.jsonl"
                                                        : options_.eventsFile);
    if (!options_.collectorUrl.empty()) analytics.SetCollectorUrl(options_.collectorUrl);
    if (options_.consents) analytics.SetRequiredConsents(*options_.consents);
    if (!options_.consentFailure.empty()) analytics.SetConsentCheckFailure(options_.consentFailure);
    if (!options_.analyticsStartFailure.empty()) analytics.SetStartFailure(options_.analyticsStartFailure);

    RegisterScenes(engine_->catalogue());
    const std::string first = options_.scene.empty() ? "0" : options_.scene;
    if (!engine_->LoadSceneNow(first)) {
        Log::Error("cannot start: no scene '" + first + "'");
        return false;
    }
    return true;
}

void AppHost::AttachWindowRenderer(SDL_Renderer* renderer) { (void)renderer; }
void AppHost::DetachWindowRenderer() {}
void AppHost::PresentFrame() {}

void AppHost::Frame() {
    if (manualClock_) manualClock_->Advance(options_.frameDt);
    engine_->Step();
}

}  // namespace pombo
