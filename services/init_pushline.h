#pragma once
// Registers the app with the push-messaging client and logs what arrives. The token's value is never
// logged: it identifies this device to the push service.
#include "engine/core/component.h"

namespace vexa {
class PushClient;
}

namespace pombo {

class InitPushline : public vexa::Component {
public:
    // The push client, once its dependency check answered 0.
    vexa::PushClient* app = nullptr;

    void Start() override;
    // Connects the client (the dependency check). Called at start when a broker is configured.
    void StartPushline();

private:
    vexa::Sequence CheckDependencies();
};

}  // namespace pombo
