#include "app/core/utils/HalvoricUtility_Requests.h"

#include <utility>

#include "app/core/utils/HalvoricUtility_Tasks.h"
#include "engine/net/SendAndWait.h"
#include "engine/routines/Scheduler.h"

namespace trelvik {

engine::Routine HalvoricUtility_Requests::SendRequestWithTimeout(engine::HttpClient* client,
                                                                 engine::HttpRequest request,
                                                                 int timeoutSeconds,
                                                                 std::shared_ptr<engine::HttpResponse> out) {
    auto answer = std::make_shared<engine::HttpResponse>();
    double limit = 0;  // none
    if (timeoutSeconds != HalvoricUtility_Tasks::Infinite) limit = timeoutSeconds > 0 ? timeoutSeconds : 1e-9;
    engine::Routine send = engine::SendAndWait(client, std::move(request), answer);
    // Giving up on the send destroys it, which aborts the request.
    engine::TaskStatus status = co_await engine::Timeout(std::move(send), limit);
    if (status != engine::TaskStatus::Completed)
        *answer = engine::HttpResponse::Failure(engine::HttpError::Timeout);
    if (out) *out = std::move(*answer);
}

}  // namespace trelvik
