#pragma once
// Runs the web requests, the analytics client and the push and social clients inside the frame: completions and task results are
// published on the main thread at the start of each frame.
#include "engine/core/engine.h"
#include "engine/net/analytics.h"
#include "engine/net/push_client.h"
#include "engine/net/social_client.h"
#include "engine/net/web_request.h"

namespace vexa {

class NetSystem : public FrameSystem {
public:
    explicit NetSystem(WebRequestLimits limits = {}) : web_(limits), analytics_(&web_), social_(&web_) {}
    // Creates the system as an engine service and puts it in the frame.
    static NetSystem& Install(Engine& engine, WebRequestLimits limits = {});
    static NetSystem* Find();

    WebRequests& web() { return web_; }
    Analytics& analytics() { return analytics_; }
    PushClient& push() { return push_; }
    SocialClient& social() { return social_; }

    void OnFrameStart() override {
        web_.Poll();
        analytics_.Poll();
        push_.Poll();
        social_.Poll();
    }
    bool busy() const override {
        return web_.pendingCount() > 0 || analytics_.pendingCount() > 0 || push_.busy() || social_.busy();
    }
    int order() const override { return -100; }

private:
    WebRequests web_;
    Analytics analytics_;
    PushClient push_;
    SocialClient social_;
};

}  // namespace vexa
