#pragma once

#include <string>
#include <string_view>

namespace engine {

// Pieces of compact JSON text written straight into a buffer, byte for byte
// as nlohmann::json::dump() writes them, so a text put together here reads
// back and dumps to the same bytes.
class JsonText {
public:
    // The text as a JSON string, quotes included: '"' and '\\' escaped, the
    // control characters as \b \t \n \f \r or \u00xx, everything else (UTF-8
    // included) as it is.
    static void AppendString(std::string& out, std::string_view text);
};

}  // namespace engine
