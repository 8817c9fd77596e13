#pragma once
// Runs the built pombo binary in a real window on the X display the tests were given (Xvfb in CI)
// and drives it with synthetic pointer events through xdotool.
#include <sys/types.h>

#include <string>

namespace pombo::testing {

class WindowSession {
public:
    // Why window tests cannot run here ("" when they can): no DISPLAY, or no xdotool.
    static std::string MissingPrerequisite();

    // Starts pombo in a window with these extra options; one session at a time per display (the
    // windows would cover each other), so this waits for the display's lock.
    explicit WindowSession(const std::string& extraArgs);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Waits for the window to be mapped at this size; false after `seconds`.
    bool WaitForWindow(int width, int height, double seconds);
    bool WaitForLogLine(const std::string& text, double seconds);
    // A left click at window pixels (origin top-left).
    void Click(int x, int y);
    void Key(const std::string& name);

    const std::string& logFile() const { return log_; }
    const std::string& eventsFile() const { return events_; }
    const std::string& dataDir() const { return data_; }
    bool running();

private:
    void Launch();

    std::string command_;
    bool relaunched_ = false;
    pid_t pid_ = -1;
    int lockFd_ = -1;
    std::string window_;
    std::string data_, log_, events_;
};

// Waits until the file has something in it; false after `seconds`.
bool WaitForFile(const std::string& path, double seconds);

// Runs a shell command; returns what it wrote on standard output.
std::string Capture(const std::string& command);

}  // namespace pombo::testing
