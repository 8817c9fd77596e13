/*
 * Runs an operation's callbacks once, in the order added, when Finish or Fail marks it done; ones
 * added later run at once.
 */
#include "engine/core/async_operation.h"

#include "engine/core/log.h"

namespace vexa {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) callback(*this);
    else callbacks_.push_back(std::move(callback));
}

void AsyncOperation::OnCompleted(const Lifetime& owner, std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    OnCompleted([life = owner.LifeToken(), cb = std::move(callback)](AsyncOperation& op) {
        if (!life.expired()) cb(op);
    });
}

void AsyncOperation::Finish() {
    if (done_) return;
    done_ = true;
    if (!failed_) progress_ = 1.f;
    // A callback may drop the last other reference to this operation.
    auto keepAlive = shared_from_this();
    // Moved out first, since a callback may add more; done_ is already set, so those run at once.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb(*this);
}

void AsyncOperation::Fail(std::string error) {
    failed_ = true;
    error_ = std::move(error);
    Log::Error(error_);
    Finish();
}

}  // namespace vexa
