/*
 * Cuts a label's string into the pieces a reader sees and derives the rest from that list.
 * Characters is the single parser: it drops known tags, turns sprites, breaks and spaces into
 * pieces, and splits what remains by UTF-8 sequence. Counting, display and measuring call it
 * afresh each time, so they agree on what one character is and nothing is cached.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// Names are lowered before the lookup, so entries must be in lower case.
constexpr std::array<std::string_view, 36> kTags = {
    "b",        "i",        "u",           "s",       "color",  "size",     "sprite",    "link",  "br",
    "font",     "mark",     "align",       "alpha",   "cspace", "indent",   "line-height", "lowercase",
    "uppercase", "smallcaps", "margin",    "material", "nobr",  "page",     "pos",       "rotate", "space",
    "style",    "sub",      "sup",         "voffset", "width",  "gradient", "mspace",    "strikethrough",
    "underline", "font-weight"};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The sprite's name from the inside of a sprite tag: name="x", name=x, ="x" or =3.
std::string SpriteName(std::string_view inside) {
    // The caller must have matched "sprite" in some letter case first; substr throws on a shorter
    // string.
    std::string_view rest = inside.substr(6);  // after "sprite"
    // Searched in the original text, not a lowered copy, so the sprite's name keeps its case.
    auto at = rest.find("name=");
    if (at != std::string_view::npos)
        rest = rest.substr(at + 5);
    else if (!rest.empty() && rest.front() == '=')
        rest = rest.substr(1);
    else
        return "sprite";
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        char quote = rest.front();
        rest.remove_prefix(1);
        auto end = rest.find(quote);
        // Without a closing quote, end is npos and the rest of the tag is taken.
        return std::string(rest.substr(0, end));
    }
    auto end = rest.find_first_of(" >");
    return std::string(rest.substr(0, end));
}

// Whether the text between '<' and '>' is a tag this label understands.
bool IsTag(std::string_view inside) {
    if (inside.empty()) return false;
    if (inside.front() == '#') return true;  // <#ff0000>, a colour
    if (inside.front() == '/') inside.remove_prefix(1);
    // The name stops at the first other character, so "color=#fff" is looked up as "color". In "a
    // < b > c" the inside starts with a blank, n stays 0 and the text is kept.
    std::size_t n = 0;
    while (n < inside.size() && (std::isalpha(static_cast<unsigned char>(inside[n])) || inside[n] == '-')) ++n;
    if (n == 0) return inside.empty();  // "</>" closes the last tag
    std::string name = Lower(inside.substr(0, n));
    return std::find(kTags.begin(), kTags.end(), name) != kTags.end();
}

// Lead byte 0xC3 gives 2. A stray continuation byte counts as 1, so the caller's loop still
// advances.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

std::vector<std::string> Text::Characters(std::string_view text, bool rich) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // An unclosed '<' or an unknown tag falls through and is kept as ordinary text.
        if (rich && text[i] == '<') {
            auto close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inside = text.substr(i + 1, close - i - 1);
                if (IsTag(inside)) {
                    std::string lower = Lower(inside);
                    if (lower.rfind("sprite", 0) == 0) out.push_back("(" + SpriteName(inside) + ")");
                    if (lower == "br" || lower == "br/") out.push_back("\n");
                    // A horizontal space reads as one blank.
                    if (lower.rfind("space=", 0) == 0) out.push_back(" ");
                    i = close + 1;
                    continue;
                }
            }
        }
        // The min stops a sequence cut off at the end of the text from reaching past it.
        std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        out.emplace_back(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string Text::StripTags(std::string_view text) {
    std::string out;
    for (auto& c : Characters(text, true)) out += c;
    return out;
}

int Text::CharacterCount() const { return static_cast<int>(Characters(text, richText).size()); }

std::string Text::DisplayText() const {
    auto characters = Characters(text, richText);
    // A negative limit shows nothing; cast directly, it would become a huge count and show
    // everything.
    std::size_t shown = maxVisibleCharacters < 0 ? 0 : static_cast<std::size_t>(maxVisibleCharacters);
    std::string out;
    for (std::size_t i = 0; i < characters.size() && i < shown; ++i) out += characters[i];
    return out;
}

// The longest line counts, at half the font size per character: "ab<br>abcd" at size 36 gives 4 *
// 0.5 * 36 = 72.
float Text::PreferredWidth() const {
    std::size_t longest = 0, current = 0;
    for (auto& c : Characters(text, richText)) {
        if (c == "\n") {
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    return static_cast<float>(longest) * 0.5f * fontSize;
}

float Text::PreferredHeight() const {
    if (text.empty()) return 0;
    // Each break adds a line, even a trailing one: "a<br>b" at size 36 gives 2 * 1.2 * 36 = 86.4.
    std::size_t lines = 1;
    for (auto& c : Characters(text, richText))
        if (c == "\n") ++lines;
    return static_cast<float>(lines) * 1.2f * fontSize;
}

}  // namespace engine
