/*
 * Queues Init calls and settles them on the next Poll, which marks the client initialised only
 * when it has a web service and the endpoint is an http or https link. ActivateApp depends on that
 * result: before it, nothing is posted and web_ is not touched.
 */
#include "engine/net/social_client.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace vexa {

namespace {
bool IsWebLink(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

void SocialClient::Init(InitCallback onInitComplete, HideCallback onHide) {
    if (onHide) hideCallbacks_.push_back(std::move(onHide));
    pendingInits_.push_back(std::move(onInitComplete));
}

void SocialClient::Poll() {
    if (pendingInits_.empty()) return;
    initialized_ = web_ && IsWebLink(endpoint_);
    if (!initialized_ && !endpoint_.empty()) Log::Warning("social: endpoint " + endpoint_ + " is not an http or https link");
    // Moved out first, so a callback that calls Init again queues for the next Poll.
    auto callbacks = std::move(pendingInits_);
    pendingInits_.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void SocialClient::ActivateApp() {
    if (!initialized_) {
        Log::Warning("social: activation not sent, the client is not initialised");
        return;
    }
    nlohmann::json body = {{"event", "activate_app"}, {"app", "pombo"}};
    // Counts reports handed over, including those that later fail.
    ++activationsSent_;
    auto request = web_->Post(endpoint_, body.dump(), "application/json");
    request->OnComplete([](WebRequest& done) {
        if (!done.succeeded()) Log::Warning("social: activation report to " + done.url() + " failed: " + done.error());
    });
}

void SocialClient::SetAppShown(bool shown) {
    for (const auto& callback : hideCallbacks_) callback(shown);
}

}  // namespace vexa
