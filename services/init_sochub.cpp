/*
 * Activates the app with the social client, either directly when the client is already initialized
 * or from InitCallback once Init reports back. Without a NetSystem nothing happens.
 */
#include "services/init_sochub.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/net/net_system.h"

namespace pombo {

namespace {
vexa::SocialClient* Client() {
    vexa::NetSystem* net = vexa::NetSystem::Find();
    return net ? &net->social() : nullptr;
}
}  // namespace

void InitSochub::Awake() {
    vexa::SocialClient* client = Client();
    if (!client) return;
    if (client->IsInitialized()) {
        client->ActivateApp();
        return;
    }
    // Init may answer after this component is destroyed, so the callback holds a checked reference
    // instead of a bare this.
    vexa::Ref<InitSochub> self(this);
    client->Init(
        [self] {
            if (self) self->InitCallback();
        },
        &InitSochub::OnHideUnity);
}

void InitSochub::InitCallback() {
    vexa::SocialClient* client = Client();
    if (client && client->IsInitialized()) client->ActivateApp();
    else vexa::Log::Message("Failed to Initialize the Sochub SDK");
}

// Static, so the pause handler needs no living component; false stops scaled time, true restores
// it to 1.
void InitSochub::OnHideUnity(bool isShown) { vexa::Time::SetTimeScale(isShown ? 1.f : 0.f); }

}  // namespace pombo
