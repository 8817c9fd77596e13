/*
 * Sets the game up from the start-up options and runs it frame by frame, in a window or headless.
 * Boot sets the paths and the random seed, creates the settings store and the engine, installs the
 * systems and loads the first scene; later steps use what earlier ones made. With a window,
 * AttachWindow supplies the screen painter after Boot, and PresentFrame shows what Frame has
 * drawn. Headless, a manual clock sets the time and an offscreen painter takes the pictures. The
 * painters belong to the host, and the render system is lent plain pointers to them.
 */
#include "app/app_host.h"

#include "app/scene_registry.h"
#include "chemistry/scene/chemistry_warmup.h"
#include "nails/scene/nail_studio_warmup.h"
#include "pets/scene/pets_warmup.h"
#include "rezazavezaz/scene/workshop_warmup.h"
#include "reziziv/scene/shooter_warmup.h"

#include <SDL.h>


#include "engine/camera/camera_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/device/network_probe.h"
#include "engine/device/photo_gallery.h"
#include "engine/net/net_system.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/image_codec.h"
#include "engine/render/procedural_warmup.h"
#include "engine/render/render_system.h"
#include "engine/setup/standard_systems.h"
#include "engine/vr/vr_device.h"
#include "services/app_links.h"
#include "services/parental_gate.h"

namespace pombo {

AppHost::AppHost(AppOptions options) : options_(std::move(options)) {}

AppHost::~AppHost() {
    if (engine_) engine_->NotifyQuit();
    engine_.reset();  // scenes may still write settings while they go
    // The engine was given a plain pointer to the settings store, so the store goes last.
    settings_.reset();
}

bool AppHost::Boot() {
    using namespace vexa;
    Application::SetHeadless(options_.headless);
    Application::SetVersion(POMBO_VERSION);
    Application::SetFontPath(POMBO_FONT_DIR);
    // An empty option means the default folder. The settings store and the default events file
    // below are placed by persistentDataPath(), so the paths are set before them.
    Application::SetDataPath(options_.dataDir.empty() ? Application::DefaultDataPath() : options_.dataDir);
    Random::Seed(options_.seed);

    std::shared_ptr<TimeSource> clock;
    // Headless time moves when Frame advances this clock, so the time steps do not depend on the
    // machine's speed.
    if (options_.headless) {
        manualClock_ = std::make_shared<ManualTimeSource>();
        clock = manualClock_;
    }
    settings_ = std::make_unique<SettingsStore>(Application::persistentDataPath());
    engine_ = std::make_unique<Engine>(clock);
    engine_->SetSettings(settings_.get());

    NetSystem& net = NetSystem::Install(*engine_);  // first: the analytics settings go in before the rest
    Analytics& analytics = net.analytics();
    analytics.SetEventsFile(options_.eventsFile.empty() ? Application::persistentDataPath() + "/events.jsonl"
                                                        : options_.eventsFile);
    // Without a collector address no queue file is set either.
    if (!options_.collectorUrl.empty()) {
        analytics.SetCollectorUrl(options_.collectorUrl);
        analytics.SetQueueFile(Application::persistentDataPath() + "/analytics-queue.sqlite");
    }
    net.push().Configure({options_.pushBrokerUrl, options_.pushTopic});
    net.social().SetEndpoint(options_.socialEndpoint);
    if (options_.consents) analytics.SetRequiredConsents(*options_.consents);
    if (!options_.consentFailure.empty()) analytics.SetConsentCheckFailure(options_.consentFailure);
    if (!options_.analyticsStartFailure.empty()) analytics.SetStartFailure(options_.analyticsStartFailure);

    AppLinks links = AppLinks::Defaults();
    // An empty option keeps the default link.
    auto override = [](std::string& field, const std::string& value) {
        if (!value.empty()) field = value;
    };
    override(links.assetBaseUrl, options_.assetBaseUrl);
    override(links.storeMarketUrl, options_.storeMarketUrl);
    override(links.storeWebUrl, options_.storeWebUrl);
    override(links.whereToBuyUrl, options_.whereToBuyUrl);
    override(links.productsUrl, options_.productsUrl);
    override(links.privacyUrl, options_.privacyUrl);
    AppLinks::SetCurrent(links);
    ParentalGate::SetEnabled(!options_.noParentalGate);

    DeviceState& device = Device::state();
    device.model = options_.deviceModel;
    // Offline pins the state to not reachable and installs no probe, which could otherwise report
    // the real network.
    if (options_.offline) device.reachability = NetworkReachability::NotReachable;
    else device.reachabilitySource = [] { return NetworkProbe::Evaluate(NetworkProbe::ReadSystem()); };
    engine_->input().gyro().SetAvailable(!options_.noGyro);
    CameraSystem::Install(*engine_).SetCameraOption(options_.camera);
    if (options_.landscape) Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Headless runs keep their pictures in the data folder, out of the user's own.
    if (!options_.galleryDir.empty()) PhotoGallery::SetRoot(options_.galleryDir);
    else if (options_.headless) PhotoGallery::SetRoot(Application::persistentDataPath() + "/gallery");
    // SDL_OpenURL returns 0 on success, hence the comparison. Headless runs get no opener here.
    if (!options_.headless)
        device.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };

    Painter::SetMultisampling(options_.msaa);
    // Headless runs draw into a picture the size of the screen.
    if (options_.headless) {
        // The orientation option was applied above, so the picture is made for the screen as it is
        // turned now.
        headlessPainter_ = Painter::CreateHeadless(Screen::width(), Screen::height());
        if (!headlessPainter_) return false;  // the painter has said why
    }
    StandardSystemsOptions systems;
    systems.vibration = !options_.headless;
    systems.audioDevice = !options_.headless;
    // Null with a window, until AttachWindow gives the render system its painter.
    systems.screen = headlessPainter_.get();
    // Headless, nobody looks at every frame: the screen is drawn when a screenshot or a capture asks.
    systems.drawScreenEveryFrame = !options_.headless;
    InstallStandardSystems(*engine_, systems);
    VrDevice::Install(*engine_);

    // A window draws ahead the pictures of earlier runs while the start-up loader runs, then the
    // games' own pictures and sounds while the menu is up.
    if (!options_.headless) {
        ProceduralWarmup& warmup = ProceduralWarmup::Install(*engine_, Application::temporaryCachePath() + "/procedural-pictures.txt");
        QueueWorkshopWarmup(warmup);
        chemistry::QueueChemistryWarmup(warmup);
        nails::QueueNailStudioWarmup(warmup);
        reziziv::QueueShooterWarmup(warmup);
        QueuePetsWarmup(warmup);
    }
    // The catalogue has to be filled before the first scene is looked up in it; "0" is used when
    // the options name none.
    RegisterScenes(engine_->catalogue());
    const std::string first = options_.scene.empty() ? "0" : options_.scene;
    if (!engine_->LoadSceneNow(first)) {
        Log::Error("cannot start: no scene '" + first + "'");
        return false;
    }
    return true;
}

bool AppHost::AttachWindow(SDL_Window* window, std::string* error) {
    std::string why;
    windowContext_ = vexa::GlContext::ForWindow(window, why);
    if (windowContext_) windowPainter_ = vexa::Painter::ForGlContext(*windowContext_);
    // This covers both failures: without a context the reason comes from ForWindow, without a
    // painter the context exists but cannot be drawn with. Either way the host is left with
    // neither.
    if (!windowPainter_) {
        if (error) *error = windowContext_ ? "the window's OpenGL ES 3 context cannot draw" : why;
        windowContext_.reset();
        return false;
    }
    windowContext_->SetSwapInterval(1);
    windowPainter_->SetLogicalSize(vexa::Screen::width(), vexa::Screen::height());
    vexa::Log::Message("drawing with " + windowContext_->description());
    if (auto* render = vexa::RenderSystem::Find()) {
        render->SetScreenPainter(windowPainter_.get());
        render->SetRetainLastFrame(true);
    }
    return true;
}

void AppHost::DetachWindow() {
    // The render system lets go of its pointer before the painter is destroyed, and the painter
    // goes before the context it draws with.
    if (auto* render = vexa::RenderSystem::Find()) render->SetScreenPainter(nullptr);
    windowPainter_.reset();
    windowContext_.reset();
}

void AppHost::PresentFrame() {
    if (windowPainter_) windowPainter_->Present();
}

bool AppHost::SaveScreenshot(const std::string& path, std::string* error) {
    auto* render = vexa::RenderSystem::Find();
    // A scene may have turned the screen since the picture was made.
    if (headlessPainter_ && render &&
        (headlessPainter_->width() != vexa::Screen::width() || headlessPainter_->height() != vexa::Screen::height())) {
        // The assignment destroys the painter the render system still points to, so the new one is
        // handed over at once. A turn from 1080x1920 to 1920x1080, for example, leads here.
        headlessPainter_ = vexa::Painter::CreateHeadless(vexa::Screen::width(), vexa::Screen::height());
        render->SetScreenPainter(headlessPainter_.get());
    }
    vexa::TexturePtr frame = render ? render->ReadScreen() : nullptr;
    if (!frame) {
        if (error) *error = "no frame has been drawn";
        return false;
    }
    if (!vexa::SavePng(*frame, path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

// Draws the screen afresh at Screen size instead of reading it back as SaveScreenshot does. The
// target is a local painter, so the screen's own painter stays in place.
bool AppHost::SaveFullScreenshot(const std::string& path, std::string* error) {
    auto* render = vexa::RenderSystem::Find();
    // A window's GL context cannot share the headless EGL one, so the full-size frame is drawn into a
    // framebuffer of the window's own context; headless runs draw it as they draw every frame.
    const int w = vexa::Screen::width(), h = vexa::Screen::height();
    auto target = windowContext_ ? vexa::Painter::CreateOffscreen(*windowContext_, w, h) : vexa::Painter::CreateHeadless(w, h);
    // A missing render system, a failed target and a failed drawing all end as a null frame, so
    // one check covers them.
    vexa::TexturePtr frame = render && target ? render->DrawScreenInto(*target) : nullptr;
    if (!frame) {
        if (error) *error = "the frame could not be drawn";
        return false;
    }
    if (!vexa::SavePng(*frame, path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

void AppHost::Frame() {
    // Time moves before the step, so the step sees the new time.
    if (manualClock_) manualClock_->Advance(options_.frameDt);
    // A scene may turn the screen.
    if (windowPainter_) windowPainter_->SetLogicalSize(vexa::Screen::width(), vexa::Screen::height());
    // A turn made during this step reaches the window painter at the next frame, through the size
    // set above.
    engine_->Step();
}

}  // namespace pombo
