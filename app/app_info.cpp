// The app library: every game's components and scenes; main() lives in main.cpp.
