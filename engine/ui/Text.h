#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

// A rich-text label. Tags such as <b>, <color=#fff>, <size=30>, <link="x">
// style the text and are not characters; <sprite name="coin"> draws an inline
// sprite, one character wide; <br> is a line break. maxVisibleCharacters limits
// how many characters show (a typewriter animates it).
class Text : public Graphic, public ILayoutElement {
public:
    static constexpr int kAllCharacters = INT_MAX;

    std::string text;
    float fontSize = 36;
    bool richText = true;
    int maxVisibleCharacters = kAllCharacters;

    void SetText(std::string value) { text = std::move(value); }

    // The characters of the text without its tags (an inline sprite is one).
    int CharacterCount() const;
    // What a reader sees: tags removed, inline sprites as "(name)", only the
    // visible characters.
    std::string DisplayText() const;

    // The text cut into the characters a reader sees (each a UTF-8 sequence
    // or an inline sprite as "(name)"); tags are dropped when rich.
    static std::vector<std::string> Characters(std::string_view text, bool rich = true);
    static std::string StripTags(std::string_view text);

    // Layout: a rough measure of the text; a layout element on the node wins.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    int LayoutPriority() const override { return 0; }
};

}  // namespace engine
