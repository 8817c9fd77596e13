#include "services/init_pushline.h"

#include "engine/core/log.h"
#include "engine/net/net_system.h"

namespace pombo {

namespace {
vexa::PushClient* Client() {
    vexa::NetSystem* net = vexa::NetSystem::Find();
    return net ? &net->push() : nullptr;
}
}  // namespace

void InitPushline::Start() {
    vexa::PushClient* client = Client();
    if (!client) return;
    // The handlers only log, so they hold nothing of this component and may outlive it.
    client->AddTokenReceivedHandler([](const std::string&) { vexa::Log::Message("Received Registration Token"); });
    client->AddMessageReceivedHandler([](const vexa::PushMessage& message) {
        vexa::Log::Message("Received a new message from: " + message.from);
        vexa::Log::Message("Message ID: " + message.messageId);
    });
    if (client->configured()) StartPushline();
}

void InitPushline::StartPushline() { StartSequence(CheckDependencies(), "CheckDependencies"); }

vexa::Sequence InitPushline::CheckDependencies() {
    vexa::PushClient* client = Client();
    if (!client) co_return;
    vexa::Log::Message("Pushline: starting");
    auto check = client->CheckAndFixDependenciesAsync();
    // No lambda in the co_await itself: GCC 12 destroys such a temporary twice, and the capture with it.
    co_await vexa::WaitFor(check);
    if (check->status() == 0) {
        app = client;
        vexa::Log::Message("Pushline: ready");
    } else {
        vexa::Log::Error("Pushline: could not resolve all dependencies: " + std::to_string(check->status()));
    }
}

}  // namespace pombo
