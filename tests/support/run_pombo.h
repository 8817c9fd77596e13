#pragma once
// Runs the built pombo binary headless with a script and collects what it wrote.
#include <string>
#include <vector>

namespace pombo::testing {

struct PomboRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string dataDir;
    std::string eventsFile;
    std::string logFile;
};

// A fresh data folder unless `dataDir` names one; extra options go on the command line as they are.
PomboRun RunPombo(const std::string& script, const std::string& extraArgs = "", const std::string& dataDir = "");
std::string ReadFile(const std::string& path);
std::string MakeTempDir(const std::string& prefix);
// The scenes of a `dump` file in load order, without the one that holds the objects surviving loads.
std::vector<std::string> DumpedSceneNames(const std::string& dumpFile);

}  // namespace pombo::testing
