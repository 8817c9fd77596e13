#pragma once
// Kills a writer at random points: a child process writes in a loop and reports every write it
// got back from (acknowledged) on a pipe; it is killed with SIGKILL after a random delay.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace pombo::testing {

using Ack = std::function<void(long)>;

// Returns the last number the writer acknowledged, or -1 when none was; -2 when the child did not
// die by the kill (it failed on its own).
inline long KillDuringWrites(const std::function<void(const Ack&)>& writer, std::mt19937& rng, int maxDelayMs = 60) {
    int fds[2];
    if (pipe(fds) != 0) return -2;
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        close(fds[0]);
        writer([fd = fds[1]](long n) {
            if (write(fd, &n, sizeof n) != sizeof n) _exit(5);
        });
        _exit(6);  // the writer is meant to run until killed
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, maxDelayMs * 1000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    long last = -1, n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) last = n;
    close(fds[0]);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) return -2;
    return last;
}

}  // namespace pombo::testing
