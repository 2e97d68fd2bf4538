#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/JsonDepth.h"

namespace {

using engine::JsonDepth;

std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonDepthTest, CountsArraysAndObjectsOpenAtOnceOutsideStrings) {
    struct Case {
        std::string text;
        std::size_t depth;
    };
    const Case cases[] = {
        {"", 0},
        {"5", 0},
        {R"("[[[{{{")", 0},                       // brackets in a string
        {R"("a\"[[[" )", 0},                     // an escaped quote does not end the string
        {R"(["\\", [1]])", 2},                   // an escaped backslash does
        {R"(["\\\"[", [1]])", 2},               // three backslashes: the quote is escaped
        {R"(["\\\\", [1]])", 2},               // four: the quote ends the string
        {R"(["", [[]]])", 3},                     // an empty string
        {R"(["a\"[[)", 1},                        // a string left open counts nothing after it
        {"[]", 1},
        {"[[],[],{}]", 2},
        {R"({"x":[[1],{"y":{}}]})", 4},
        {"]]]][", 1},                             // stray closers do not go below zero
        {"[[[", 3},                               // unclosed: measured as far as it goes
        {Nested(256), 256},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonDepth::Measure(c.text), c.depth) << c.text.substr(0, 40);
    }
}

TEST(JsonDepthTest, StopsPastTheLimitAndSaysSo) {
    EXPECT_TRUE(JsonDepth::IsWithin(Nested(256)));
    EXPECT_EQ(JsonDepth::Problem(Nested(256)), "");
    for (const std::string& text : {Nested(257), Nested(100000, '{', '}'), "{\"x\":" + Nested(100000) + "}"}) {
        EXPECT_EQ(JsonDepth::Measure(text), JsonDepth::kLimit + 1);
        EXPECT_FALSE(JsonDepth::IsWithin(text));
        EXPECT_EQ(JsonDepth::Problem(text), "the JSON text is nested deeper than 256 levels");
    }
    EXPECT_EQ(JsonDepth::Measure("[[[[", 2), 3u);
}

TEST(JsonDepthTest, AParsedValueIsMeasuredTheSameWay) {
    for (std::size_t depth : {0u, 1u, 3u, 256u, 257u, 5000u}) {
        const std::string text = depth == 0 ? "7" : Nested(depth);
        const auto value = nlohmann::json::parse(text);
        EXPECT_EQ(JsonDepth::MeasureValue(value), std::min<std::size_t>(depth, JsonDepth::kLimit + 1));
        EXPECT_EQ(JsonDepth::ValueProblem(value).empty(), depth <= JsonDepth::kLimit);
    }
    EXPECT_EQ(JsonDepth::MeasureValue(nlohmann::json::parse(R"({"a":[1,{"b":[]}],"c":{}})")), 4u);
}

}  // namespace
