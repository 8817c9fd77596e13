#pragma once
// A small social-network client: initialise, report the app's activation to an HTTP endpoint (a
// setting; without one the client cannot initialise), and tell the app when the network's own
// screens cover it. The reports go out through the web requests, off the main thread.
#include <functional>
#include <string>
#include <vector>

namespace vexa {

class WebRequests;

class SocialClient {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isShown)>;

    explicit SocialClient(WebRequests* web) : web_(web) {}

    void SetEndpoint(std::string url) { endpoint_ = std::move(url); }
    const std::string& endpoint() const { return endpoint_; }

    bool IsInitialized() const { return initialized_; }
    // Finishes at the next Poll: initialised when the endpoint is an http or https link.
    void Init(InitCallback onInitComplete, HideCallback onHide);
    // Records an activation with the network; a failure is logged.
    void ActivateApp();
    // The network's screens covering (false) or leaving (true) the app.
    void SetAppShown(bool shown);

    void Poll();
    bool busy() const { return !pendingInits_.empty(); }
    int activationsSent() const { return activationsSent_; }

private:
    WebRequests* web_;
    std::string endpoint_;
    bool initialized_ = false;
    std::vector<InitCallback> pendingInits_;
    std::vector<HideCallback> hideCallbacks_;
    int activationsSent_ = 0;
};

}  // namespace vexa
