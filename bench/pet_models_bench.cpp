// The pets' content: a pet read from its bundled glTF file (a fresh read each time), a pet made in
// code when its file is missing, and a pet object made from the model already read (what the game
// pays when it changes pets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/model_file.h"
#include "pets/common/pet_models.h"
#include "tools/pet_models/content_files.h"
#include "tools/pet_models/pet_mesh_maker.h"

namespace pombo::pets {
namespace {

using namespace vexa;

void BM_PetReadFromItsFile(benchmark::State& state) {
    const std::string path = (std::filesystem::path(PetsContentDir()) / petart::PetModelFile(0)).string();
    for (auto _ : state) benchmark::DoNotOptimize(LoadModel(path));
}
BENCHMARK(BM_PetReadFromItsFile)->Unit(benchmark::kMillisecond);

void BM_PetMadeInCode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(petart::BuildPetModel(petart::PetDesignAt(0)));
}
BENCHMARK(BM_PetMadeInCode)->Unit(benchmark::kMillisecond);

void BM_PetObjectFromTheReadModel(benchmark::State& state) {
    Engine engine(std::make_shared<ManualTimeSource>());
    engine.CreateEmptyScene("Bench");
    DestroyImmediate(&CreatePetModel(0));  // the first call reads the file
    for (auto _ : state) DestroyImmediate(&CreatePetModel(0));
}
BENCHMARK(BM_PetObjectFromTheReadModel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pombo::pets
