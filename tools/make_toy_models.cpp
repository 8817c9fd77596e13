// Writes the shooter's 3D content as glTF 2.0 files (with their .bin and skins) and the splat
// pictures as PNG, from the same tables the game falls back on, so an artist's files can replace
// any of them under the same names.
//   pombo_toy_models CONTENT_DIR   (writes CONTENT_DIR/DoziVazi/...)
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/render/image_codec.h"
#include "reziziv/common/toy_content_files.h"

namespace fs = std::filesystem;
using namespace pombo::reziziv;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pombo_toy_models CONTENT_DIR\n";
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "DoziVazi";
    int written = 0;
    for (const ToyModelFile& file : ToyModelFiles()) {
        const fs::path path = root / file.path;
        fs::create_directories(path.parent_path());
        std::string error;
        if (!vexa::SaveModel(file.build(), path.string(), &error)) {
            std::cerr << "pombo_toy_models: " << path.string() << ": " << error << "\n";
            return 1;
        }
        ++written;
    }
    for (int i = 0; i < kSplatCount; ++i) {
        const fs::path path = root / SplatFile(i);
        fs::create_directories(path.parent_path());
        if (!vexa::SavePng(*DrawSplat(i), path.string())) {
            std::cerr << "pombo_toy_models: cannot write " << path.string() << "\n";
            return 1;
        }
        ++written;
    }
    std::ofstream(root / ".stamp") << written << "\n";
    std::cout << "pombo_toy_models: " << written << " files in " << root.string() << "\n";
    return 0;
}
