#pragma once

#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/routines/Routine.h"

namespace engine {

// A routine that sends the request and ends once its answer has come, which
// it copies into *out (when out is given):
//
//   auto answer = std::make_shared<engine::HttpResponse>();
//   co_await engine::SendAndWait(client, std::move(request), answer);
//   if (answer->IsSuccess()) ...
//
// The answer arrives through the client's pump, so the routine resumes in the
// frame after the completion. When the request is aborted by someone else the
// routine ends with the Aborted error. When the routine is killed (its owner
// destroyed, or an engine::Timeout around it gives up), the request is aborted,
// unless the client is gone by then. The client is passed by pointer, as
// routines take no references; without one the answer is InvalidRequest
// "no HTTP client".
Routine SendAndWait(HttpClient* client, HttpRequest request, std::shared_ptr<HttpResponse> out);

}  // namespace engine
