#include "app/core/utils/StringExtensions.h"

#include <cctype>
#include <cstdio>

#include <stdexcept>
#include <utility>
#include <vector>

#include "app/core/utils/UnicodeCase.h"

namespace trelvik {

std::string StringExtensions::PercentEncode(std::string_view text) {
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            encoded += escaped;
        }
    }
    return encoded;
}

namespace {

constexpr std::size_t npos = std::string_view::npos;

StringExtensions::ErrorLog& EnumParseErrorLog() {
    static StringExtensions::ErrorLog log;
    return log;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Whether `pattern` (lower-case ASCII) stands at `pos`, ignoring ASCII case.
bool MatchesAtCi(std::string_view text, std::size_t pos, std::string_view pattern) {
    if (pos > text.size() || text.size() - pos < pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (AsciiLower(text[pos + i]) != pattern[i]) {
            return false;
        }
    }
    return true;
}

// First position >= from where `pattern` (lower-case ASCII) stands, ignoring ASCII case.
std::size_t FindCi(std::string_view text, std::string_view pattern, std::size_t from) {
    if (pattern.empty() || from > text.size()) {
        return npos;
    }
    char first = pattern[0];
    for (std::size_t pos = from; pos + pattern.size() <= text.size(); ++pos) {
        if (AsciiLower(text[pos]) == first && MatchesAtCi(text, pos, pattern)) {
            return pos;
        }
    }
    return npos;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (text.find(from) == npos) {
        return;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos, npos);
    text = std::move(out);
}

std::size_t LineEnd(std::string_view text, std::size_t from) {
    std::size_t end = text.find('\n', from);
    return end == npos ? text.size() : end;
}

// Links: <a href="(.*?)">(.*?)(</a>|</?>), case-insensitive, '.' stops at line
// breaks. The address is kept as it is; the link text is entity-decoded.
std::string ReplaceAnchors(std::string_view text) {
    constexpr std::string_view open = "<a href=\"";
    std::string out;
    std::size_t copied = 0;
    std::size_t start = FindCi(text, open, 0);
    std::size_t lineEnd = 0;
    while (start != npos) {
        if (start >= lineEnd) {
            lineEnd = LineEnd(text, start);
        }
        std::string_view line = text.substr(0, lineEnd);
        std::size_t addressEnd = line.find("\">", start + open.size());
        if (addressEnd != npos) {
            std::size_t labelStart = addressEnd + 2;
            for (std::size_t p = labelStart; p < lineEnd; ++p) {
                if (text[p] != '<') {
                    continue;
                }
                std::size_t closeLength = MatchesAtCi(text, p, "</a>")  ? 4
                                          : MatchesAtCi(text, p, "</>") ? 3
                                          : MatchesAtCi(text, p, "<>")  ? 2
                                                                        : 0;
                if (closeLength == 0) {
                    continue;
                }
                out.append(text.substr(copied, start - copied));
                out.append("<color=blue><u><link=\"");
                out.append(text.substr(start + open.size(), addressEnd - start - open.size()));
                out.append("\">");
                out.append(StringExtensions::DecodeHtmlEntities(text.substr(labelStart, p - labelStart)));
                out.append("</link></u></color>");
                copied = p + closeLength;
                break;
            }
            if (copied > start) {
                start = FindCi(text, open, copied);
                continue;
            }
        }
        // No start on this line can complete: the first address end and the
        // first closing tag after it are the only candidates for all of them.
        start = FindCi(text, open, lineEnd);
    }
    out.append(text.substr(copied));
    return out;
}

// <strong>(.*?)</strong>, case-insensitive, '.' stops at line breaks.
std::string ReplaceStrong(std::string_view text) {
    constexpr std::string_view open = "<strong>";
    constexpr std::string_view close = "</strong>";
    std::string out;
    std::size_t copied = 0;
    std::size_t start = FindCi(text, open, 0);
    std::size_t lineEnd = 0;
    while (start != npos) {
        if (start >= lineEnd) {
            lineEnd = LineEnd(text, start);
        }
        std::size_t end = FindCi(text.substr(0, lineEnd), close, start + open.size());
        if (end != npos) {
            out.append(text.substr(copied, start - copied));
            out.append("<b>");
            out.append(text.substr(start + open.size(), end - start - open.size()));
            out.append("</b>");
            copied = end + close.size();
            start = FindCi(text, open, copied);
        } else {
            start = FindCi(text, open, lineEnd);
        }
    }
    out.append(text.substr(copied));
    return out;
}

// An element matched across line breaks, case-insensitive, and replaced by
// what `write` makes of its inner text:
//   withAttributes: <name.*?>(.*?)</name>     otherwise: <name>(.*?)</name>
template <class Write>
std::string ReplaceElements(std::string_view text, std::string_view name, bool withAttributes, Write write) {
    std::string open = "<" + std::string(name) + (withAttributes ? "" : ">");
    std::string close = "</" + std::string(name) + ">";
    std::string out;
    std::size_t copied = 0;
    for (std::size_t start = FindCi(text, open, 0); start != npos; start = FindCi(text, open, copied)) {
        std::size_t innerStart = start + open.size();
        if (withAttributes) {
            std::size_t tagEnd = text.find('>', innerStart);
            if (tagEnd == npos) {
                break;
            }
            innerStart = tagEnd + 1;
        }
        std::size_t end = FindCi(text, close, innerStart);
        if (end == npos) {
            break;  // no later start can find a closing tag either
        }
        out.append(text.substr(copied, start - copied));
        write(out, text.substr(innerStart, end - innerStart));
        copied = end + close.size();
    }
    out.append(text.substr(copied));
    return out;
}

// The items <li>(.*?)</li> of a list's inner text, case-insensitive, across line breaks.
std::vector<std::string_view> ListItems(std::string_view inner) {
    std::vector<std::string_view> items;
    std::size_t pos = 0;
    for (std::size_t start = FindCi(inner, "<li>", pos); start != npos; start = FindCi(inner, "<li>", pos)) {
        std::size_t end = FindCi(inner, "</li>", start + 4);
        if (end == npos) {
            break;
        }
        items.push_back(inner.substr(start + 4, end - start - 4));
        pos = end + 5;
    }
    return items;
}

// Length in the text renderer's characters (UTF-16 units) of UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            count += byte >= 0xF0 ? 2 : 1;
        }
    }
    return count;
}

// Length in bytes of the white space (as String.Trim knows it) at `pos`, or 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t pos) {
    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == ' ' || (byte >= '\t' && byte <= '\r')) {
        return 1;
    }
    if (byte < 0x80) {
        return 0;
    }
    std::size_t next = pos;
    char32_t c = 0;
    if (!UnicodeCase::DecodeUtf8(text, next, c)) {
        return 0;
    }
    bool space = c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
                 c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    return space ? next - pos : 0;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = WhiteSpaceAt(text, begin);
        if (length == 0) {
            break;
        }
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last code point.
        std::size_t last = end - 1;
        while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) {
            --last;
        }
        std::size_t length = WhiteSpaceAt(text, last);
        if (length == 0 || last + length != end) {
            break;
        }
        end = last;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

std::string StringExtensions::FirstLetterToUpperCase(std::string_view text) {
    if (text.empty()) {
        throw std::invalid_argument("There is no first letter");
    }
    std::size_t pos = 0;
    char32_t first = 0;
    if (!UnicodeCase::DecodeUtf8(text, pos, first)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 2);
    UnicodeCase::AppendUtf8(out, UnicodeCase::ToUpper(first));
    out.append(text.substr(pos));
    return out;
}

void StringExtensions::SetEnumParseErrorLog(ErrorLog log) {
    EnumParseErrorLog() = std::move(log);
}

void StringExtensions::ReportEnumParseError(std::string_view typeName, std::string_view text) {
    if (const ErrorLog& log = EnumParseErrorLog()) {
        log("Cannot parse \"" + std::string(text) + "\" as " + std::string(typeName));
    }
}

std::string StringExtensions::DecodeHtmlEntities(std::string_view text) {
    std::string out(text);
    ReplaceAll(out, "&amp;", "&");
    ReplaceAll(out, "&lt;", "<");
    ReplaceAll(out, "&gt;", ">");
    ReplaceAll(out, "&quot;", "\"");
    ReplaceAll(out, "&apos;", "'");
    return out;
}

std::string StringExtensions::DecodeHtmlEntitiesExceptInLinks(std::string_view text) {
    // Spans: <link="[^"]*">.{0,1000}?</link>, case-sensitive, '.' takes line breaks.
    constexpr std::string_view open = "<link=\"";
    constexpr std::string_view close = "</link>";
    constexpr std::size_t maxLinkCharacters = 1000;
    constexpr std::size_t maxLinkBytes = 4 * maxLinkCharacters;

    std::string out;
    std::size_t copied = 0;
    std::size_t start = text.find(open);
    while (start != npos) {
        std::size_t quote = text.find('"', start + open.size());
        if (quote == npos) {
            break;
        }
        if (quote + 1 < text.size() && text[quote + 1] == '>') {
            std::size_t body = quote + 2;
            std::string_view window = text.substr(body, maxLinkBytes + close.size());
            std::size_t end = window.find(close);
            if (end != npos && CharacterCount(window.substr(0, end)) <= maxLinkCharacters) {
                out.append(DecodeHtmlEntities(text.substr(copied, start - copied)));
                copied = body + end + close.size();
                out.append(text.substr(start, copied - start));
                start = text.find(open, copied);
                continue;
            }
        }
        start = text.find(open, start + 1);
    }
    out.append(DecodeHtmlEntities(text.substr(copied)));
    return out;
}

std::string StringExtensions::HtmlToRichText(std::string_view html) {
    std::string text = ReplaceAnchors(html);
    text = ReplaceStrong(text);
    ReplaceAll(text, "<br>", "\n");
    ReplaceAll(text, "<br />", "\n");

    auto inner = [](std::string& out, std::string_view content) { out.append(content); };
    text = ReplaceElements(text, "span", true, inner);
    text = ReplaceElements(text, "div", true, inner);
    text = ReplaceElements(text, "p", false, [](std::string& out, std::string_view content) {
        out.append(content);
        out.push_back('\n');
    });
    text = ReplaceElements(text, "ul", false, [](std::string& out, std::string_view content) {
        bool first = true;
        for (std::string_view item : ListItems(content)) {
            if (!first) {
                out.push_back('\n');
            }
            first = false;
            out.append("• ");
            out.append(item);
        }
        out.push_back('\n');
    });
    text = ReplaceElements(text, "ol", false, [](std::string& out, std::string_view content) {
        int position = 0;
        for (std::string_view item : ListItems(content)) {
            if (position > 0) {
                out.push_back('\n');
            }
            out.append(std::to_string(++position));
            out.append(". ");
            out.append(item);
        }
        out.push_back('\n');
    });

    text = DecodeHtmlEntitiesExceptInLinks(text);

    ReplaceAll(text, "\r\n", "\n");
    ReplaceAll(text, "\r", "\n");
    std::string collapsed;
    collapsed.reserve(text.size());
    for (char c : text) {
        if (c == '\n' && !collapsed.empty() && collapsed.back() == '\n') {
            continue;
        }
        collapsed.push_back(c);
    }
    return std::string(TrimWhiteSpace(collapsed));
}

}  // namespace trelvik
