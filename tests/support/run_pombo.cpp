/*
 * Runs the game binary as a separate process through the shell and gathers its results from files.
 * RunPombo puts the script, the logs and the captured output in a new work folder, waits for the
 * process to end, then reads both output streams back. Events, log and data stay on disk under the
 * paths it returns.
 */
#include "tests/support/run_pombo.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pombo::testing {

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string MakeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer.
    char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

PomboRun RunPombo(const std::string& script, const std::string& extraArgs, const std::string& dataDir) {
    PomboRun run;
    std::string work = MakeTempDir("pombo-run");
    // A caller can pass an earlier run's data folder to continue from its saved state; the other
    // files still go to the new work folder.
    run.dataDir = dataDir.empty() ? work + "/data" : dataDir;
    run.eventsFile = work + "/events.jsonl";
    run.logFile = work + "/log.txt";
    std::string scriptPath = work + "/script.pombo";
    std::ofstream(scriptPath) << script;
    std::string outPath = work + "/out.txt", errPath = work + "/err.txt";
    // Paths are quoted against spaces, while extraArgs is left bare so the shell splits it into
    // separate options. Input from /dev/null keeps the run from waiting on a terminal.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + POMBO_BINARY + "' --headless --script '" +
                      scriptPath + "' --data-dir '" + run.dataDir + "' --events '" + run.eventsFile + "' --log '" +
                      run.logFile + "' " + extraArgs + " > '" + outPath + "' 2> '" + errPath + "' < /dev/null";
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

std::vector<std::string> DumpedSceneNames(const std::string& dumpFile) {
    std::vector<std::string> names;
    // Parsing throws on a missing or empty dump, so that cannot pass for a dump without scenes.
    const auto dump = nlohmann::json::parse(ReadFile(dumpFile));
    for (const auto& scene : dump["scenes"])
        if (scene["name"] != "DontDestroyOnLoad") names.push_back(scene["name"]);
    return names;
}

}  // namespace pombo::testing
