/*
 * Runs the built program as a child process and drives its window from outside with xdotool. The
 * constructor takes a lock for the display, makes a work folder and forks a shell that turns into
 * the program; the waits then poll its log and its window until a deadline. WaitForWindow has to
 * succeed before Click or Key, because it finds the window id they send to. The destructor ends
 * the child first and frees the lock last, so the next session gets a display without this window.
 */
#include "tests/support/window_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/support/run_pombo.h"

namespace pombo::testing {
namespace {

std::string Display() {
    const char* d = std::getenv("DISPLAY");
    return d ? d : "";
}

template <class Pred>
bool PollFor(double seconds, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One more look after the deadline: the condition may have come true during the last sleep.
    return pred();
}

}  // namespace

std::string Capture(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Waits for the command to exit, so a caller that ignores the output still knows the command
    // is done.
    pclose(p);
    return out;
}

bool WaitForFile(const std::string& path, double seconds) {
    return PollFor(seconds, [&] { return !ReadFile(path).empty(); });
}

std::string WindowSession::MissingPrerequisite() {
    if (Display().empty()) return "no X display (DISPLAY is unset); .ci/run starts Xvfb for the window tests";
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) return "xdotool is not installed (scripts/setup.sh installs it)";
    if (std::system("xdpyinfo > /dev/null 2>&1") != 0) return "the X display " + Display() + " does not answer";
    return "";
}

WindowSession::WindowSession(const std::string& extraArgs) {
    std::string display = Display();
    // A display such as ":99" becomes "_99", which keeps the lock a single file name directly
    // under /tmp.
    for (char& c : display)
        if (c == '/' || c == ':') c = '_';
    // The lock belongs to the open file, which a fork shares. Close-on-exec drops the child's
    // copy, so a program that outlives the session cannot keep the display locked.
    lockFd_ = open(("/tmp/pombo-window-tests" + display + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lockFd_ >= 0) flock(lockFd_, LOCK_EX);

    const std::string work = MakeTempDir("pombo-window");
    data_ = work + "/data";
    log_ = work + "/log.txt";
    events_ = work + "/events.jsonl";
    // The exec makes the program take over the shell's process, so pid_ is the program's own
    // number: the window search by pid and the signals in the destructor rely on that.
    command_ = std::string("exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '") + POMBO_BINARY + "' --data-dir '" +
               data_ + "' --log '" + log_ + "' --events '" + events_ + "' " + extraArgs + " > '" + work +
               "/out.txt' 2>&1 < /dev/null";
    Launch();
}

void WindowSession::Launch() {
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
        // Reached when the shell cannot be started. _exit skips the exit handlers and buffered
        // output copied from the test process.
        _exit(127);
    }
}

WindowSession::~WindowSession() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Up to 50 waits of 100 ms, about 5 s, for a clean end. Once the child is reaped here, the
        // next waitpid returns -1 rather than 0, so the kill is skipped.
        for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (lockFd_ >= 0) close(lockFd_);  // lets the next session in
}

bool WindowSession::running() {
    if (pid_ <= 0) return false;
    if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;  // reaped: its number may belong to another process soon
    return false;
}

bool WindowSession::WaitForWindow(int width, int height, double seconds) {
    return PollFor(seconds, [&] {
        // A loaded X server now and then refuses a connection; that is no fault of the app, so it
        // gets one more start.
        if (!running() && !relaunched_ && ReadFile(log_).find("cannot open a window") != std::string::npos) {
            relaunched_ = true;
            std::fprintf(stderr, "window session: the X server refused the window once; starting again\n");
            // Without the old log, WaitForLogLine cannot match a line from the refused start.
            std::remove(log_.c_str());
            Launch();
        }
        // The id is looked up once and kept; later calls ask just for the size.
        if (window_.empty()) {
            if (!running()) return false;
            std::istringstream ids(Capture("xdotool search --pid " + std::to_string(pid_) + " --name '^Pombo$' 2>/dev/null"));
            ids >> window_;
            if (window_.empty()) return false;
        }
        const std::string geometry = Capture("xdotool getwindowgeometry " + window_ + " 2>/dev/null");
        return geometry.find(std::to_string(width) + "x" + std::to_string(height)) != std::string::npos;
    });
}

bool WindowSession::WaitForLogLine(const std::string& text, double seconds) {
    return PollFor(seconds, [&] { return ReadFile(log_).find(text) != std::string::npos; });
}

void WindowSession::Click(int x, int y) {
    Capture("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
            " sleep 0.1 click 1 2>&1");
}

void WindowSession::Key(const std::string& name) {
    // Real key events go to the focused window.
    Capture("xdotool windowfocus " + window_ + " sleep 0.2 key " + name + " 2>&1");
}

}  // namespace pombo::testing
