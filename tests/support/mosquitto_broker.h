/*
 * Gives a test a real MQTT broker for as long as one object lives. The constructor picks a port,
 * writes a small config, spawns the process and polls until the port answers; the destructor stops
 * the process and removes the config. A start that fails is not reported by the constructor, so a
 * test passes the object to POMBO_REQUIRE_BROKER before using its URL or publishing.
 */
#pragma once
// A mosquitto broker on a free loopback port for the push tests, started from Debian's mosquitto and
// stopped with the test. Without the binary a test skips, except in CI, where it fails.
#include <gtest/gtest.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/engine/net/net_test_support.h"

// POSIX leaves this declaration to the program; it hands the test's environment on to the broker.
extern char** environ;

namespace pombo::testing {

// A loopback port with nothing listening on it.
inline int FreeLoopbackPort() { return vexa::nettest::ClosedLoopbackPort(); }

// Probes with a bare TCP connection that is closed at once, without any MQTT exchange.
inline bool AcceptsConnections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

class MosquittoBroker {
public:
    static constexpr const char* kBinary = "/usr/sbin/mosquitto";

    MosquittoBroker() : port_(FreeLoopbackPort()) {
        // Leaves pid_ at 0 and config_ empty, so running() is false and the destructor has nothing
        // to undo.
        if (!std::filesystem::exists(kBinary)) return;
        // Process id and port in the name keep test processes running side by side from sharing a
        // config.
        config_ = (std::filesystem::temp_directory_path() / ("pombo-mosquitto-" + std::to_string(::getpid()) + "-" +
                                                              std::to_string(port_) + ".conf")).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the broker reads it. Anonymous access is needed because Publish connects without a user
        // name.
        std::ofstream(config_) << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\n";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {kBinary, "-c", config_.c_str(), nullptr};
        // A failed spawn may leave the pid unspecified, so it is set back to 0, the mark for no
        // child.
        if (posix_spawn(&pid_, kBinary, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // Up to 500 tries 10 ms apart, about 5 s, because the process exists before its port is
        // open.
        for (int i = 0; pid_ && i < 500 && !AcceptsConnections(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~MosquittoBroker() {
        // Waiting after the signal reaps the child and keeps the config in place until the broker
        // has ended.
        if (pid_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (!config_.empty()) std::filesystem::remove(config_);
    }
    // A copy would stop the same process and remove the same file a second time.
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Connects anew on each call, so a broker that has died since its start counts as not running.
    bool running() const { return pid_ != 0 && AcceptsConnections(port_); }
    int port() const { return port_; }
    std::string url() const { return "mqtt://127.0.0.1:" + std::to_string(port_); }

    // Publishes one message with QoS 1 and waits until the broker has it.
    bool Publish(const std::string& topic, const std::string& payload) const {
        mosquitto_lib_init();
        mosquitto* client = mosquitto_new(nullptr, true, nullptr);
        if (!client) return false;
        bool ok = mosquitto_connect(client, "127.0.0.1", port_, 10) == MOSQ_ERR_SUCCESS;
        int mid = 0;
        // The payload goes with its length, so it may contain zero bytes; the topic ends at its
        // first one.
        ok = ok && mosquitto_publish(client, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1,
                                     false) == MOSQ_ERR_SUCCESS;
        // No network thread is started, so the exchange with the broker is carried on here, in 20
        // rounds that wait at most 50 ms each, about 1 s in all.
        for (int i = 0; ok && i < 20; ++i) mosquitto_loop(client, 50, 1);
        mosquitto_disconnect(client);
        mosquitto_destroy(client);
        return ok;
    }

private:
    int port_;
    pid_t pid_ = 0;
    std::string config_;
};

// Skips where the broker cannot run, but never in CI, whose set-up installs it.
#define POMBO_REQUIRE_BROKER(broker)                                                         \
    do {                                                                                     \
        if (!(broker).running()) {                                                           \
            if (std::getenv("CI")) FAIL() << "mosquitto is not running; scripts/setup.sh installs it"; \
            GTEST_SKIP() << "mosquitto is not installed";                                    \
        }                                                                                    \
    } while (0)

}  // namespace pombo::testing
