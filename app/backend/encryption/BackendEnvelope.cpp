/*
 * Opens a sealed request in two JSON layers, first the outer object and then the text decrypted
 * from its "data", and seals answers into the same outer shape. Opening hands back the session key
 * beside the payload, and the caller must keep that key to seal the matching answer.
 */
#include "app/backend/encryption/BackendEnvelope.h"

namespace trelvik {

BackendEnvelope::Request BackendEnvelope::OpenRequest(std::string_view body) const {
    // The depth check comes before the parser sees the text, and it is repeated for the payload,
    // whose nesting stays hidden until it is decrypted.
    EnvelopeError::RefuseTooDeep(body, "the request body");
    // With exceptions off, malformed text comes back as a discarded value, which the next test
    // turns into an EnvelopeError.
    auto envelope = nlohmann::json::parse(body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        throw EnvelopeError("the request body is not a JSON object");
    }
    auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_string()) {
        throw EnvelopeError("the request body has no sealed \"data\"");
    }
    auto opened = EnvelopeCipher::OpenRequest(data->get_ref<const std::string&>(), _privateKey, _sessionKeys.get());
    EnvelopeError::RefuseTooDeep(opened.plain, "the request payload");
    auto payload = nlohmann::json::parse(opened.plain, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        throw EnvelopeError("the request payload is not a JSON object");
    }
    std::optional<std::string> type;
    // A "type" that is absent or not text leaves the optional empty and does not fail the request.
    if (auto t = envelope.find("type"); t != envelope.end() && t->is_string()) {
        type = t->get<std::string>();
    }
    return Request{std::move(payload), opened.key, std::move(type)};
}

std::string BackendEnvelope::SealAnswer(const nlohmann::json& answer, const SessionKey& sessionKey) {
    return SealAnswerText(answer.dump(), sessionKey);
}

std::string BackendEnvelope::SealAnswerText(std::string_view answerText, const SessionKey& sessionKey) {
    return nlohmann::json{{"data", EnvelopeCipher::SealAnswer(answerText, sessionKey)}}.dump();
}

}  // namespace trelvik
