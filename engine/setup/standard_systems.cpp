/*
 * Installs the frame systems chosen in the options, one after another, and returns pointers to
 * them; a system that was left out stays null in the result.
 */
#include "engine/setup/standard_systems.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/fx/vibration_feedback_system.h"
#include "engine/net/net_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"

namespace vexa {

StandardSystems InstallStandardSystems(Engine& engine, const StandardSystemsOptions& options) {
    // Systems of the same frame order run in the order they were installed: keep this order.
    StandardSystems out;
    if (options.net) out.net = &NetSystem::Install(engine);
    if (options.events) out.events = &EventSystem::Install(engine);
    // The result has no field for this system, so the caller gets no pointer to it.
    if (options.vibration) VibrationFeedbackSystem::Install(engine);
    if (options.audio) out.audio = &AudioSystem::Install(engine, options.audioDevice);
    if (options.render) {
        out.render = &RenderSystem::Install(engine, options.screen);
        // The hooks are set on the renderer, so canvasHooks has no effect when render is off.
        if (options.canvasHooks) out.render->SetCanvasHooks(CollectCanvasDrawLists, DrawScreenCanvases);
        out.render->SetDrawScreenEveryFrame(options.drawScreenEveryFrame);
    }
    return out;
}

}  // namespace vexa
