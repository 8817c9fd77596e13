/*
 * Hands the warmup named tasks that make the menu's pictures, the splats and the bundled models.
 * The tasks throw their results away, so what helps later is whatever the makers keep, as
 * SplatPicture does in its static array.
 */
#include "reziziv/scene/shooter_warmup.h"

#include <string>

#include "engine/render/model_file.h"
#include "engine/render/procedural_warmup.h"
#include "reziziv/common/toy_content_files.h"
#include "reziziv/common/toy_models.h"
#include "reziziv/menu/tl_menu_pictures.h"

namespace pombo::reziziv {

void QueueShooterWarmup(vexa::ProceduralWarmup& warmup) {
    for (int page = 0; page < 2; ++page) warmup.AddTask("reziziv/story" + std::to_string(page), [page] { StoryPicture(page); });
    for (int level = 1; level <= 3; ++level) warmup.AddTask("reziziv/level" + std::to_string(level), [level] { LevelTilePicture(level); });
    warmup.AddTask("reziziv/splats", [] {
        for (int i = 0; i < SplatPictureCount(); ++i) SplatPicture(i);
    });
    for (const ToyModelFile& file : ToyModelFiles()) {
        const std::string path = file.path;
        // The lambda owns its copy of the path, so it doesn't lean on the loop's variables when it
        // runs.
        warmup.AddTask("reziziv/model/" + path, [path] { vexa::LoadModelShared(ShooterContentDir() + "/" + path); });
    }
}

}  // namespace pombo::reziziv
