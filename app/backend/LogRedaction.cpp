#include "app/backend/LogRedaction.h"

#include <array>

namespace trelvik {

namespace {

constexpr std::string_view kRedacted = "[redacted]";
constexpr std::string_view kMasked = "***";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsSecretMember(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kNames = {
        "token",        "push_token",  "session_token", "access_token", "refresh_token",
        "code",         "redeem_code", "redeem_url",    "value",        "password",
        "secret",       "key",         "api_key",       "authorization",
    };
    for (auto n : kNames) {
        if (name == n) {
            return true;
        }
    }
    return EndsWith(name, "_token") || EndsWith(name, "_key") || EndsWith(name, "_secret") ||
           EndsWith(name, "_password");
}

enum class Personal { None, Email, Name, Address };

Personal PersonalKind(std::string_view name) {
    if (name == "email" || EndsWith(name, "_email")) {
        return Personal::Email;
    }
    if (name == "name" || name == "full_name" || name == "first_name" || name == "last_name") {
        return Personal::Name;
    }
    if (name == "address" || name == "full_address" || name == "street_address" || name == "locality" ||
        name == "region" || name == "postal_code") {
        return Personal::Address;
    }
    return Personal::None;
}

// The first character of a UTF-8 text (all its bytes).
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}

void MaskAll(nlohmann::json& value) {
    if (value.is_object() || value.is_array()) {
        for (auto& element : value) {
            MaskAll(element);
        }
    } else if (!value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty())) {
        value = std::string(kMasked);
    }
}

void Mask(nlohmann::json& value, Personal kind) {
    if (!value.is_string() || kind == Personal::Address) {
        MaskAll(value);
        return;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) {
        return;
    }
    if (kind == Personal::Email) {
        const auto at = text.rfind('@');
        if (at != std::string::npos) {
            value = FirstCharacter(text) + std::string(kMasked) + text.substr(at);
            return;
        }
    }
    value = FirstCharacter(text) + std::string(kMasked);
}

}  // namespace

void LogRedaction::Redact(nlohmann::json& value) {
    if (value.is_array()) {
        for (auto& element : value) {
            Redact(element);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& name = it.key();
        if (IsSecretMember(name)) {
            if (!it->is_null()) {
                *it = std::string(kRedacted);
            }
        } else if (const auto kind = PersonalKind(name); kind != Personal::None) {
            Mask(*it, kind);
        } else {
            Redact(*it);
        }
    }
}

std::string LogRedaction::RedactJsonText(std::string_view text) {
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::string(text);
    }
    Redact(value);
    return value.dump();
}

}  // namespace trelvik
