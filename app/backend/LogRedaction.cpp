/*
 * Masks secrets and personal data in JSON by member name, then gives it back as text or changes it
 * in place. MemberRule picks a rule for each member; the Writer applies it while producing bounded
 * text, and Redact applies it to the value itself. Both walk with their own stack instead of
 * recursion, so deep nesting doesn't use up the call stack. The text functions parse first, and
 * return text that isn't JSON without masking it.
 */
#include "app/backend/LogRedaction.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "engine/text/JsonText.h"

namespace trelvik {

namespace {

constexpr std::string_view kRedacted = "[redacted]";
constexpr std::string_view kMasked = "***";
constexpr std::string_view kCut = "\xE2\x80\xA6";  // "…"

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Names are compared exactly and in lower case. The suffixes include the underscore, so
// "device_key" is secret but "monkey" is not.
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

bool IsIdentifier(std::string_view name) { return name == "idfa" || name == "idfv" || name == "trelvik_user_id"; }

enum class Personal { None, Email, Name, Address };

// The kind decides how much stays readable: an e-mail keeps its first character and domain, a name
// its first character, and the address group nothing.
Personal PersonalKind(std::string_view name) {
    if (name == "email" || EndsWith(name, "_email")) {
        return Personal::Email;
    }
    if (name == "name" || name == "full_name" || name == "first_name" || name == "last_name") {
        return Personal::Name;
    }
    if (name == "address" || name == "full_address" || name == "street_address" || name == "locality" ||
        name == "region" || name == "postal_code" || name == "age" || name == "gender") {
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
    // UTF-8 continuation bytes have the form 10xxxxxx, so a character of several bytes is kept
    // whole: "Élan" is masked as "É***".
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}

// What becomes of a value.
enum class Rule {
    Keep,      // walked with the rules
    MaskAll,   // every scalar but null and "" becomes "***", at any depth
    Redacted,  // "[redacted]" unless null
    MaskText,  // a personal text (e-mail or name) keeps its first character
};

// The rule of a member by its name; elements of an array take their array's.
Rule MemberRule(std::string_view name, Rule parent, bool maskIdentifiers) {
    // Comes first so that a masked parent covers everything below it: a "token" inside an
    // "address" is written as "***", not as "[redacted]".
    if (parent == Rule::MaskAll) return Rule::MaskAll;
    // Secrets go before personal data, so a name that fits both gets the stricter rule.
    if (IsSecretMember(name)) return Rule::Redacted;
    if (const auto kind = PersonalKind(name); kind != Personal::None) {
        return kind == Personal::Address ? Rule::MaskAll : Rule::MaskText;
    }
    if (maskIdentifiers && IsIdentifier(name)) return Rule::MaskAll;
    return Rule::Keep;
}

// The masked form of a personal text; `email` keeps the domain.
std::string MaskedText(const std::string& text, bool email) {
    if (email) {
        // The last '@' is used because a quoted local part may hold one itself. Without any, the
        // text is masked like a name: "Maple" becomes "M***".
        const auto at = text.rfind('@');
        if (at != std::string::npos) {
            return FirstCharacter(text) + std::string(kMasked) + text.substr(at);
        }
    }
    return FirstCharacter(text) + std::string(kMasked);
}

bool IsMaskable(const nlohmann::json& value) {
    // Null and "" stay visible, so the log still shows that a field was empty; numbers and
    // booleans are masked like texts.
    return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

// Writes compact JSON as nlohmann's dump does, stopping once past the bound.
class Writer {
public:
    explicit Writer(const LogRedaction::Options& options) : _options(options) {}

    std::string Write(const nlohmann::json& root) {
        // A scalar root is written here at once and leaves the stack empty, so Drain then has
        // nothing to do.
        Value(root, Rule::Keep, false);
        Drain();
        return Finish();
    }

    // An object of these members, in this order.
    std::string WriteMembers(const LogRedaction::Members& members) {
        _out += '{';
        for (const auto& [name, value] : members) {
            if (Full()) break;
            // The size is 1 after the opening brace alone, so the first member gets no comma.
            if (_out.size() > 1) _out += ',';
            engine::JsonText::AppendString(_out, name);
            _out += ':';
            const Rule rule = MemberRule(name, Rule::Keep, _options.maskIdentifiers);
            Value(*value, rule, rule == Rule::MaskText && PersonalKind(name) == Personal::Email);
            // Drained for each member, so a nested value is closed before the next member's comma.
            Drain();
        }
        if (!Full()) _out += '}';
        return Finish();
    }

private:
    // One open object or array and the next element to write. The rule here is Keep or MaskAll,
    // since Value resolves the other two before it pushes. The pointer and iterator refer to the
    // caller's JSON, which must stay unchanged while writing.
    struct Frame {
        const nlohmann::json* value;
        Rule rule;
        nlohmann::json::const_iterator next;
    };

    // Writes what the stack holds, up to the bound.
    void Drain() {
        while (!_stack.empty() && !Full()) {
            auto& frame = _stack.back();
            const bool object = frame.value->is_object();
            // The closing bracket is written when the frame comes back to the top with no elements
            // left. When the bound stops the loop earlier, brackets stay open and the text is no
            // longer complete JSON.
            if (frame.next == frame.value->cend()) {
                _out += object ? '}' : ']';
                _stack.pop_back();
                continue;
            }
            // Advanced before the element is written, because a nested element goes on top of the
            // stack and this frame must resume behind it.
            const auto it = frame.next++;
            if (it != frame.value->cbegin()) _out += ',';
            Rule rule = frame.rule;
            bool email = false;
            if (object) {
                engine::JsonText::AppendString(_out, it.key());
                _out += ':';
                rule = MemberRule(it.key(), frame.rule, _options.maskIdentifiers);
                email = rule == Rule::MaskText && PersonalKind(it.key()) == Personal::Email;
            }
            // Must be the last use of this round: Value may push, which can move the stack's
            // storage and leave `frame` dangling.
            Value(*it, rule, email);
        }
    }

    std::string Finish() {
        if (Full()) Cut();
        return std::move(_out);
    }

    // Text of exactly maxBytes still counts as fitting, so it is returned without a cut mark.
    bool Full() const { return _out.size() > _options.maxBytes; }

    // Back to the bound, at the start of a character, and the mark.
    void Cut() {
        // This index exists because Cut runs only when the text is longer than maxBytes. The mark
        // is added after the cut, so the result can exceed the bound by its three bytes.
        std::size_t end = _options.maxBytes;
        while (end > 0 && (static_cast<unsigned char>(_out[end]) & 0xC0) == 0x80) --end;
        _out.resize(end);
        _out += kCut;
    }

    void Value(const nlohmann::json& value, Rule rule, bool email) {
        // A secret object or array is replaced whole, so not even its member names or its length
        // show.
        if (rule == Rule::Redacted) {
            _out += value.is_null() ? std::string_view("null") : std::string_view("\"[redacted]\"");
            return;
        }
        if (rule == Rule::MaskText) {
            if (!value.is_string()) {
                // A number, list or object under a personal name has no first character to keep,
                // so everything in it is masked.
                rule = Rule::MaskAll;
            } else if (!value.get_ref<const std::string&>().empty()) {
                engine::JsonText::AppendString(_out, MaskedText(value.get_ref<const std::string&>(), email));
                return;
            }
        }
        if (value.is_object() || value.is_array()) {
            _out += value.is_object() ? '{' : '[';
            _stack.push_back(Frame{&value, rule, value.cbegin()});
            return;
        }
        // Under MaskAll, null and "" fall through to Scalar and are written as they are.
        if (rule == Rule::MaskAll && IsMaskable(value)) {
            _out += "\"***\"";
            return;
        }
        Scalar(value);
    }

    void Scalar(const nlohmann::json& value) {
        switch (value.type()) {
            case nlohmann::json::value_t::string: {
                const auto& text = value.get_ref<const std::string&>();
                // A long text is only written up to the bound.
                const std::size_t room = Room();
                engine::JsonText::AppendString(
                    _out, room < text.size() ? std::string_view(text).substr(0, room) : std::string_view(text));
                break;
            }
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned: {
                // The longest 64-bit integer takes 20 characters, sign included, so to_chars can't
                // run out of room.
                char buffer[24];
                const auto result =
                    value.is_number_unsigned()
                        ? std::to_chars(buffer, buffer + sizeof buffer, value.get<std::uint64_t>())
                        : std::to_chars(buffer, buffer + sizeof buffer, value.get<std::int64_t>());
                _out.append(buffer, result.ptr);
                break;
            }
            default:
                _out += value.dump();
        }
    }

    std::size_t Room() const {
        // With no bound, the sum would wrap to 0 for an empty output, so npos is passed on.
        // Otherwise one byte more than fits is allowed, which makes Full notice the overrun: with
        // a bound of 10 and 4 bytes written, 7.
        return _options.maxBytes == std::string::npos ? std::string::npos
                                                      : _options.maxBytes - std::min(_out.size(), _options.maxBytes) + 1;
    }

    // Held by reference, so the options must outlive the writer; in the Write functions they last
    // until the call returns.
    const LogRedaction::Options& _options;
    std::string _out;
    std::vector<Frame> _stack;
};

// In place: the rules of the writer, applied to the value itself.
void MaskAllInPlace(nlohmann::json& root) {
    std::vector<nlohmann::json*> stack{&root};
    while (!stack.empty()) {
        nlohmann::json* value = stack.back();
        stack.pop_back();
        if (value->is_object() || value->is_array()) {
            for (auto& element : *value) stack.push_back(&element);
        } else if (IsMaskable(*value)) {
            *value = std::string(kMasked);
        }
    }
}

}  // namespace

void LogRedaction::Redact(nlohmann::json& root) {
    std::vector<nlohmann::json*> stack{&root};
    while (!stack.empty()) {
        nlohmann::json* value = stack.back();
        stack.pop_back();
        if (value->is_array()) {
            for (auto& element : *value) stack.push_back(&element);
            continue;
        }
        if (!value->is_object()) continue;
        for (auto it = value->begin(); it != value->end(); ++it) {
            const std::string& name = it.key();
            // The parent is given as Keep because a masked subtree is finished at once by
            // MaskAllInPlace and isn't walked again. With false, identifiers such as "idfa" stay
            // readable.
            switch (MemberRule(name, Rule::Keep, false)) {
                case Rule::Redacted:
                    if (!it->is_null()) *it = std::string(kRedacted);
                    break;
                case Rule::MaskAll:
                    MaskAllInPlace(*it);
                    break;
                case Rule::MaskText:
                    if (!it->is_string()) {
                        MaskAllInPlace(*it);
                    } else if (!it->get_ref<const std::string&>().empty()) {
                        *it = MaskedText(it->get_ref<const std::string&>(), PersonalKind(name) == Personal::Email);
                    }
                    break;
                case Rule::Keep:
                    stack.push_back(&*it);
                    break;
            }
        }
    }
}

std::string LogRedaction::Write(const nlohmann::json& value, const Options& options) {
    return Writer(options).Write(value);
}

std::string LogRedaction::Write(const Members& members, const Options& options) {
    return Writer(options).WriteMembers(members);
}

std::string LogRedaction::RedactJsonText(std::string_view text) {
    // Parsing without exceptions gives a discarded value for bad input. Valid JSON is written
    // anew, so its blanks are lost and its members come out sorted by name.
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::string(text);
    }
    return Write(value, Options{});
}

std::string LogRedaction::ForBreadcrumb(const nlohmann::json& value) {
    // Unlike RedactJsonText, this masks the identifiers too and stops at the breadcrumb size.
    return Write(value, Options{true, kBreadcrumbBytes});
}

std::string LogRedaction::BreadcrumbOfText(std::string_view text) {
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_discarded()) {
        return ForBreadcrumb(value);
    }
    if (text.size() <= kBreadcrumbBytes) {
        return std::string(text);
    }
    // The text is longer than the bound here, so the index is valid; stepping back over
    // continuation bytes avoids splitting a character.
    std::size_t end = kBreadcrumbBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + std::string(kCut);
}

std::string LogRedaction::RedactUrl(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const auto hostStart = scheme + 3;
    // The search for '@' ends with the authority, so one in a path or query isn't taken for the
    // end of a user name.
    const auto authorityEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    const auto at = url.substr(0, authorityEnd).rfind('@');
    if (at == std::string_view::npos || at < hostStart) return std::string(url);
    return std::string(url.substr(0, hostStart)) + "***" + std::string(url.substr(at));
}

}  // namespace trelvik
