#include "engine/net/HttpRequest.h"

namespace engine {

void HttpRequest::setResponseCallback(RefPtr<Ref> target, Callback callback) {
    target_ = std::move(target);
    callback_ = std::move(callback);
}

void HttpRequest::releaseTarget() {
    // Moved out first: the target's destructor may look at this request.
    RefPtr<Ref> target = std::move(target_);
    Callback callback = std::move(callback_);
    target_.reset();
    callback_ = nullptr;
}

const char* methodName(HttpMethod method) {
    return method == HttpMethod::Post ? "POST" : "GET";
}

} // namespace engine
