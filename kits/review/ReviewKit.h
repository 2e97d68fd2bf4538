#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kits {

// What the store hands back for one review flow: the token the flow is
// launched with.
struct ReviewInfo {
    std::string token;
    bool operator==(const ReviewInfo&) const = default;
};

// A request for a review flow. It is done once the store has answered; then
// it either failed or carries the review information. Safe from any thread.
class ReviewFlowRequest {
public:
    bool IsDone() const;
    bool Failed() const;
    // The information of a request that succeeded; none before that.
    std::optional<ReviewInfo> Result() const;

    // The store's answer (the kit's side).
    void Complete(std::optional<ReviewInfo> info);

private:
    mutable std::mutex mutex_;
    bool done_ = false;
    std::optional<ReviewInfo> info_;
};

// How the simulated store answers the next requests.
enum class ReviewAnswer {
    // The request succeeds at once.
    Succeed,
    // The request completes as failed.
    Fail,
    // The service gives no request at all (no store on the phone).
    NoRequest,
    // The request stays open until ReleaseHeld.
    Hold,
};

// "succeed", "fail", "none", "hold"; none for any other word.
std::optional<ReviewAnswer> ParseReviewAnswer(const std::string& word);
const char* ReviewAnswerName(ReviewAnswer answer);

// The store's in-app review service, simulated: a manager made for each
// flow requests it, and the flow is launched with what the request obtained.
// It records the requests and the launches and is told how to answer.
class ReviewKit {
public:
    virtual ~ReviewKit() = default;

    // A new request for a review flow, or null when the service gives none.
    virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow();
    // Launches the review flow; the outcome is not reported to the app.
    virtual void LaunchReviewFlow(const ReviewInfo& info);

    void SetAnswer(ReviewAnswer answer);
    ReviewAnswer Answer() const;
    // Completes every held request as the current answer says (Hold and
    // NoRequest count as a success here).
    void ReleaseHeld();

    int Requests() const;
    std::vector<ReviewInfo> Launches() const;

private:
    void CompleteAs(ReviewFlowRequest& request, ReviewAnswer answer);

    mutable std::mutex mutex_;
    ReviewAnswer answer_ = ReviewAnswer::Succeed;
    int requests_ = 0;
    std::vector<ReviewInfo> launches_;
    std::vector<std::shared_ptr<ReviewFlowRequest>> held_;
};

}  // namespace kits
