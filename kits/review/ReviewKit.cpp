/*
 * Simulates a review service whose answers the caller sets. RequestReviewFlow counts the request
 * and then, by the current answer, returns null, a completed request or one kept open; ReleaseHeld
 * later completes the open ones through the same CompleteAs. The kit's mutex guards the answer,
 * the count and the lists, while each request has its own mutex, taken after the kit's.
 */
#include "kits/review/ReviewKit.h"

namespace kits {

bool ReviewFlowRequest::IsDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool ReviewFlowRequest::Failed() const {
    std::lock_guard lock(mutex_);
    // An open request is not a failed one; without the done_ test a held request would read as
    // failed.
    return done_ && !info_;
}

std::optional<ReviewInfo> ReviewFlowRequest::Result() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void ReviewFlowRequest::Complete(std::optional<ReviewInfo> info) {
    std::lock_guard lock(mutex_);
    // The first answer stands; later ones are ignored.
    if (done_) return;
    done_ = true;
    info_ = std::move(info);
}

std::optional<ReviewAnswer> ParseReviewAnswer(const std::string& word) {
    if (word == "succeed") return ReviewAnswer::Succeed;
    if (word == "fail") return ReviewAnswer::Fail;
    if (word == "none") return ReviewAnswer::NoRequest;
    if (word == "hold") return ReviewAnswer::Hold;
    return std::nullopt;
}

const char* ReviewAnswerName(ReviewAnswer answer) {
    switch (answer) {
        case ReviewAnswer::Succeed: return "succeed";
        case ReviewAnswer::Fail: return "fail";
        case ReviewAnswer::NoRequest: return "none";
        case ReviewAnswer::Hold: return "hold";
    }
    return "succeed";
}

std::shared_ptr<ReviewFlowRequest> ReviewKit::RequestReviewFlow() {
    std::lock_guard lock(mutex_);
    // Counted before the answer is looked at, so a NoRequest reply raises Requests() too.
    ++requests_;
    if (answer_ == ReviewAnswer::NoRequest) return nullptr;
    auto request = std::make_shared<ReviewFlowRequest>();
    if (answer_ == ReviewAnswer::Hold)
        held_.push_back(request);
    else
        CompleteAs(*request, answer_);
    return request;
}

// Callers hold mutex_, since requests_ is read here. The token carries the count at completion: if
// the first two requests are both held, both get review-info-2 on release.
void ReviewKit::CompleteAs(ReviewFlowRequest& request, ReviewAnswer answer) {
    if (answer == ReviewAnswer::Fail)
        request.Complete(std::nullopt);
    else
        request.Complete(ReviewInfo{"review-info-" + std::to_string(requests_)});
}

void ReviewKit::LaunchReviewFlow(const ReviewInfo& info) {
    std::lock_guard lock(mutex_);
    launches_.push_back(info);
}

void ReviewKit::SetAnswer(ReviewAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

ReviewAnswer ReviewKit::Answer() const {
    std::lock_guard lock(mutex_);
    return answer_;
}

void ReviewKit::ReleaseHeld() {
    std::lock_guard lock(mutex_);
    for (auto& request : held_) CompleteAs(*request, answer_);
    held_.clear();
}

int ReviewKit::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<ReviewInfo> ReviewKit::Launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

}  // namespace kits
