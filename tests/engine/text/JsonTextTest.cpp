#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/JsonText.h"

namespace {

std::string Written(std::string_view text) {
    std::string out = "prefix:";
    engine::JsonText::AppendString(out, text);
    return out;
}

// The text written is nlohmann's dump of the same string, wherever in the text
// the characters to escape fall (the scan goes a block of bytes at a time).
TEST(JsonTextTest, WritesAStringAsNlohmannDumpsIt) {
    std::vector<std::string> texts = {
        "", "plain", "\"", "\\", "a\"b\\c", "\b\t\n\f\r", std::string("\x01\x1f\x00z", 4), "\x7f",
        "caf\xC3\xA9 \xE2\x82\xAC",  // UTF-8 as it is
    };
    // One character to escape at each place around the block edges, and runs of them.
    for (const std::size_t at : {0u, 1u, 14u, 15u, 16u, 17u, 31u, 32u, 33u, 47u}) {
        for (const char special : {'"', '\\', '\n', '\x02'}) {
            std::string text(48, 'x');
            text[at] = special;
            texts.push_back(text);
        }
    }
    texts.push_back(std::string(40, '"'));
    texts.push_back(std::string(100, 'y') + "\"" + std::string(100, 'z'));
    for (const auto& text : texts) {
        EXPECT_EQ(Written(text), "prefix:" + nlohmann::json(text).dump()) << nlohmann::json(text).dump();
    }
}

}  // namespace
