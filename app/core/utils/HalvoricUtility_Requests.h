#pragma once

#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/routines/Routine.h"

namespace trelvik {

struct HalvoricUtility_Requests {
    // Sends the request and waits for its answer or for `timeoutSeconds` of
    // game time (HalvoricUtility_Tasks::Infinite: no limit; zero or less: the
    // first frame check), whichever comes first; the answer goes to *out
    // (when given). At the time-out the request is aborted and *out holds the
    // Timeout error ("Request timeout"). The client is passed by pointer, as
    // routines take no references; without one the answer is InvalidRequest.
    static engine::Routine SendRequestWithTimeout(engine::HttpClient* client, engine::HttpRequest request,
                                                  int timeoutSeconds,
                                                  std::shared_ptr<engine::HttpResponse> out);
};

}  // namespace trelvik
