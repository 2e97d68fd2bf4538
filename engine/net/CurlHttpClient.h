#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>

#include "engine/net/HttpClient.h"

namespace engine {

// The HTTP client over libcurl's multi interface. It has no thread of its
// own: Pump (once a frame when attached to a world) runs curl_multi_perform,
// then reads the finished transfers with curl_multi_info_read and calls their
// completions. Nothing in it blocks; name resolution runs in libcurl's
// resolver.
//
// Per request: the method, the headers in the given order, the body when
// non-empty, the time-out as CURLOPT_TIMEOUT_MS, and the largest answer body
// (maxAnswerBytes): an answer that announces more, or sends more, is cut off
// and fails with a Transport error. Time-outs are wall-clock
// time: a world on the virtual clock fast-forwards its own time while a
// transfer waits on the network, so many virtual seconds may pass before a
// real time-out fires.
//
// Only http and https are enabled (CURLOPT_PROTOCOLS_STR), redirects are not
// followed (a 3xx answer is returned as it is), HTTPS verifies the peer and
// the host name, and a loopback request never goes through a proxy. Answers
// are returned as they came: no decompression. Bodies are never logged; the
// client writes no log at all.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    // Pending requests are dropped without their completions.
    ~CurlHttpClient() override;

    RequestId Send(HttpRequest request, Completion onComplete) override;
    void Abort(RequestId id) override;
    bool IsPending(RequestId id) const override;
    std::size_t PendingCount() const override { return transfers_.size(); }
    bool RealTransfersPending() const override { return !transfers_.empty(); }
    void Pump() override;

    struct Transfer;

private:
    void Finish(Transfer& transfer, int code);
    void Release(Transfer& transfer);

    void* multi_ = nullptr;  // CURLM*
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::deque<RequestId> finished_;  // in the order the transfers ended
    RequestId nextId_ = 1;
    bool pumping_ = false;
};

}  // namespace engine
