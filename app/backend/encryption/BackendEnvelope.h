#pragma once

// The backend's side of the request envelope, for the development backend and
// the tests: it opens the app's {"data": ...} bodies with the backend's private
// key and seals answers under the session key each request brought. It keeps
// the session keys it has unwrapped (bounded), so the requests of one run of
// the app after the first cost no RSA operation.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/backend/encryption/EnvelopeCipher.h"
#include "app/backend/encryption/SessionKeyCache.h"

namespace trelvik {

class BackendEnvelope {
public:
    explicit BackendEnvelope(BackendPrivateKey privateKey) : _privateKey(std::move(privateKey)) {}

    struct Request {
        nlohmann::json payload;           // the decrypted payload object
        SessionKey sessionKey;            // seal the answer with this
        std::optional<std::string> type;  // the collector's "type", when given
    };

    // Opens an envelope body. Throws EnvelopeError when the body is not a JSON
    // object with a text "data", the text does not open, the payload is not
    // a JSON object, or either nests deeper than engine::JsonDepth::kLimit.
    Request OpenRequest(std::string_view body) const;

    // The answer body {"data": ...} sealed under the session key.
    static std::string SealAnswer(const nlohmann::json& answer, const SessionKey& sessionKey);
    static std::string SealAnswerText(std::string_view answerText, const SessionKey& sessionKey);

    const BackendPrivateKey& PrivateKey() const { return _privateKey; }

private:
    BackendPrivateKey _privateKey;
    std::shared_ptr<SessionKeyCache> _sessionKeys = std::make_shared<SessionKeyCache>();
};

}  // namespace trelvik
