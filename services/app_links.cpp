/*
 * Holds one set of links for the whole process, starting from the defaults and replaced as a whole
 * by SetCurrent.
 */
#include "services/app_links.h"

#include <filesystem>

namespace pombo {
namespace {
AppLinks& links() {
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static AppLinks l = AppLinks::Defaults();
    return l;
}
}  // namespace

std::string BundledContentUrl() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An installed copy keeps its content beside the binary; a build uses the one it generated.
    fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "content";
    // If the link could not be read, beside is just the relative "content", which might match a
    // folder in the working directory; testing ec first rules that out.
    fs::path dir = (!ec && fs::is_directory(beside)) ? beside : fs::path(POMBO_CONTENT_DIR);
    return "file://" + fs::absolute(dir).lexically_normal().string();
}

AppLinks AppLinks::Defaults() {
    AppLinks l;
    l.assetBaseUrl = BundledContentUrl();
    l.storeMarketUrl = "https://tienda.tintoya.example/apps/pombo";
    l.storeWebUrl = "https://tienda.tintoya.example/apps/pombo";
    l.whereToBuyUrl = "https://www.tintoya.example/donde-comprar";
    l.productsUrl = "https://www.tintoya.example/productos";
    l.privacyUrl = "https://www.tintoya.example/aviso-de-privacidad";
    return l;
}

const AppLinks& AppLinks::current() { return links(); }
// Assigns into the same object, so references already obtained from current() see the new links.
void AppLinks::SetCurrent(AppLinks l) { links() = std::move(l); }

}  // namespace pombo
