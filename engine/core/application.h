#pragma once
// Where the app keeps its files, its version, and asking it to quit.
#include <string>

namespace vexa {

class Application {
public:
    // The persistent data folder (settings store, pictures) and the temporary cache folder beside it.
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    // Sets both: the cache folder is "<dataDir>-cache" next to the data folder. Creates them.
    static void SetDataPath(const std::string& dataDir);
    static std::string DefaultDataPath();
    // The app's version, handed in at start-up (web requests name it).
    static std::string version();
    static void SetVersion(std::string version);
    // The folder of the text fonts, handed in at start-up; the system's DejaVu folder until then.
    static std::string fontPath();
    static void SetFontPath(std::string folder);
    static std::string platform() { return "Desktop"; }
    // The app ends after the current frame.
    static void Quit();
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace vexa
