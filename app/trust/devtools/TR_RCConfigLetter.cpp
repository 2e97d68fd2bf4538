/*
 * Keeps the letter as given for the click event and shows an upper-case copy: "q" is displayed as
 * "Q" but raised as "q".
 */
#include "app/trust/devtools/TR_RCConfigLetter.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Text.h"

namespace trelvik {

void TR_RCConfigLetter::Init(const std::string& letter) {
    _letter = letter;
    std::string upper = letter;
    // The unsigned parameter matters: std::toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (auto* text = Object().GetComponentInChildren<engine::Text>()) text->text = upper;
}

}  // namespace trelvik
