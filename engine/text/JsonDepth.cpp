#include "engine/text/JsonDepth.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

std::size_t JsonDepth::Measure(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote among them
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return limit + 1;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

std::size_t JsonDepth::MeasureValue(const nlohmann::json& value, std::size_t limit) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, above] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        const std::size_t depth = above + 1;
        if (depth > deepest) {
            deepest = depth;
            if (deepest > limit) return limit + 1;
        }
        for (const auto& child : *node) pending.emplace_back(&child, depth);
    }
    return deepest;
}

std::string JsonDepth::Problem(std::string_view text, std::size_t limit) {
    return IsWithin(text, limit) ? std::string() : TooDeep(limit);
}

std::string JsonDepth::ValueProblem(const nlohmann::json& value, std::size_t limit) {
    return IsValueWithin(value, limit) ? std::string() : TooDeep(limit);
}

std::string JsonDepth::TooDeep(std::size_t limit) {
    return "the JSON text is nested deeper than " + std::to_string(limit) + " levels";
}

}  // namespace engine
