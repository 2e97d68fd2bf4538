#include "engine/text/JsonText.h"

namespace engine {

namespace {

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Where the first character that needs escaping is, from `from` on (the size
// when none does). Blocks of bytes are checked with no branch inside a block,
// which the compiler turns into vector code: most texts need no escaping.
std::size_t FindEscape(std::string_view text, std::size_t from) {
    constexpr std::size_t kBlock = 16;
    std::size_t i = from;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned found = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            found |= static_cast<unsigned>(c < 0x20) | static_cast<unsigned>(c == '"') |
                     static_cast<unsigned>(c == '\\');
        }
        if (found != 0) break;
    }
    for (; i < text.size(); ++i) {
        if (NeedsEscape(static_cast<unsigned char>(text[i]))) return i;
    }
    return text.size();
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    std::size_t plainFrom = 0;
    for (std::size_t i = FindEscape(text, 0); i < text.size(); i = FindEscape(text, i + 1)) {
        const auto c = static_cast<unsigned char>(text[i]);
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0x0F];
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
    out += '"';
}

}  // namespace engine
