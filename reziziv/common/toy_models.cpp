/*
 * Loads each toy model by name and copies it into the scene, and hands out pose clips and splat
 * pictures. Each Create function picks a relative file name and goes through Instantiate to
 * LoadOrBuild, which prefers the file in the content folder and falls back to a model built in
 * code. Built models and splat pictures stay in maps that live as long as the program, and
 * SetShooterContentDir empties both. The maps have no lock, so calls must not overlap between
 * threads.
 */
#include "reziziv/common/toy_models.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_file.h"
#include "reziziv/common/monster_clips.h"
#include "reziziv/common/toy_content_files.h"
#include "reziziv/common/toy_level_parts.h"
#include "reziziv/common/toy_monster_parts.h"
#include "reziziv/common/toy_gear_parts.h"
#include "reziziv/common/toy_scenery_parts.h"
#include "services/app_links.h"

namespace pombo::reziziv {

using namespace vexa;

namespace {

std::string& ContentDirOverride() {
    static std::string dir;
    return dir;
}
std::map<std::string, std::shared_ptr<const Model>>& BuiltModels() {
    static std::map<std::string, std::shared_ptr<const Model>> built;
    return built;
}
std::map<int, TexturePtr>& SplatPictures() {
    static std::map<int, TexturePtr> pictures;
    return pictures;
}

// The bundled file, or (logged once) the same model made from its tables.
std::shared_ptr<const Model> LoadOrBuild(const std::string& relative) {
    auto& built = BuiltModels();
    const std::string path = ShooterContentDir() + "/" + relative;
    if (std::filesystem::exists(path))
        if (auto model = LoadModelShared(path)) return model;
    // Reached when the file is absent or fails to load. Since the file is tried first on each
    // call, one that turns up later wins over a model already kept here.
    auto it = built.find(relative);
    if (it != built.end()) return it->second;
    Log::Warning("toy model " + path + " unreadable; built from its tables");
    for (const ToyModelFile& file : ToyModelFiles())
        if (file.path == relative) return built[relative] = std::make_shared<const Model>(file.build());
    // A name found in no table gets an empty model, kept like the others, so callers can
    // dereference the result and the warning is not repeated.
    return built[relative] = std::make_shared<const Model>();
}

GameObject& Instantiate(const std::string& relative, std::string rootName, Transform* parent) {
    // The shared pointer lives until this statement ends, so the model outlasts the copying even
    // if nobody else holds it.
    return InstantiateModel(*LoadOrBuild(relative), std::move(rootName), parent);
}

// Boxes the game collides with and the walk surface are data, not looks.
void HideRenderers(GameObject& root, const char* child) {
    // Only the renderers are switched off: the objects and their meshes stay for the game to read.
    // A level without that child is left as it is.
    if (Transform* t = root.transform().Find(child))
        for (MeshRenderer* r : t->gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
}

}  // namespace

void SetShooterContentDir(std::string dir) {
    ContentDirOverride() = std::move(dir);
    // Splat pictures are keyed by index alone, so without this the old folder's pictures would go
    // on being served.
    BuiltModels().clear();
    SplatPictures().clear();
}

std::string ShooterContentDir() {
    if (!ContentDirOverride().empty()) return ContentDirOverride();
    std::string base = BundledContentUrl();
    const std::string scheme = "file://";
    // Only the scheme is cut, so the slash that starts an absolute path stays.
    if (base.rfind(scheme, 0) == 0) base = base.substr(scheme.size());
    return base + "/DoziVazi";
}

GameObject& CreateLevel(int level, Transform* parent) {
    GameObject& root = Instantiate(LevelFile(level), LevelName(level), parent);
    HideRenderers(root, "Colliders");
    HideRenderers(root, "NavSurface");
    return root;
}

GameObject& CreateMonsterModel(ToyMonster kind, Transform* parent) {
    return Instantiate(MonsterFile(kind), MonsterName(kind), parent);
}

AnimationClipPtr MonsterClip(ToyMonster kind, const std::string& clipName) {
    // One clip is shared by all monsters of a kind. Clips come from code and not from the content
    // folder, so a change of folder leaves them alone.
    static std::map<std::pair<ToyMonster, std::string>, AnimationClipPtr> clips;
    const auto key = std::make_pair(kind, clipName);
    auto it = clips.find(key);
    if (it != clips.end()) return it->second;
    AnimationClipPtr clip = BuildMonsterClip(kind, clipName);
    // An unknown name is not stored, so null entries never pile up here.
    if (clip) clips[key] = clip;
    return clip;
}

GameObject& CreateBatteryModel(Transform* parent) { return Instantiate(BatteryFile(), "Battery", parent); }

GameObject& CreateWeaponModel(ToyWeapon kind, Transform* parent) {
    return Instantiate(WeaponFile(kind), WeaponName(kind), parent);
}

GameObject& CreateProjectileModel(ToyProjectile kind, Transform* parent) {
    return Instantiate(ProjectileFile(kind), ProjectileName(kind), parent);
}

GameObject& CreatePlaneModel(Transform* parent) { return Instantiate(PlaneFile(), kPlaneName, parent); }

GameObject& CreateSpinningTopModel(Transform* parent) { return Instantiate(SpinningTopFile(), kSpinningTopName, parent); }

int SplatPictureCount() { return kSplatCount; }

TexturePtr SplatPicture(int index) {
    auto& pictures = SplatPictures();
    // In C++ the remainder keeps the sign of the index, hence the second step: with a count of 4,
    // -1 gives -1, then 3, while 5 gives 1, then 5, then 1.
    const int i = ((index % kSplatCount) + kSplatCount) % kSplatCount;
    auto it = pictures.find(i);
    if (it != pictures.end()) return it->second;
    const std::string path = ShooterContentDir() + "/" + SplatFile(i);
    std::string error;
    TexturePtr picture = std::filesystem::exists(path) ? LoadImageFile(path, &error) : nullptr;
    if (!picture) {
        Log::Warning("splat picture " + path + " unreadable" + (error.empty() ? "" : " (" + error + ")") + "; drawn in code");
        picture = DrawSplat(i);
    }
    // A picture drawn in code is kept too, so its warning comes once per index until the folder
    // changes.
    return pictures[i] = picture;
}

}  // namespace pombo::reziziv
