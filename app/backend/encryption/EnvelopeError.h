#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/JsonDepth.h"

namespace trelvik {

// A failure of the request envelope or its cipher: a key that cannot be read,
// an answer that is not a sealed text, fails its integrity check, is truncated...
// Its text never contains "Cannot connect", so a caller that turns it into a
// transport failure does not send the user to the no-connection screen.
class EnvelopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Throws "<what> is refused: the JSON text is nested deeper than 256
    // levels" when the text nests past engine::JsonDepth::kLimit, before
    // any parser, log line or reader sees it.
    static void RefuseTooDeep(std::string_view text, std::string_view what) {
        if (auto problem = engine::JsonDepth::Problem(text); !problem.empty())
            throw EnvelopeError(std::string(what) + " is refused: " + problem);
    }
};

}  // namespace trelvik
