/*
 * Measures how deeply arrays and objects nest, in raw JSON text or in a parsed value, and words
 * the message for input past a limit. Measure scans brackets without parsing, skipping strings, so
 * malformed text is measured too and not refused. MeasureValue walks with its own stack in place
 * of recursion, so a deep value does not use up the call stack.
 */
#include "engine/text/JsonDepth.h"

#include <cstring>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

std::size_t JsonDepth::Measure(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        switch (text[i]) {
            case '"': {
                // On to the closing quote, found with memchr: a quote closes
                // the string when an even run of backslashes comes before it
                // (each backslash escapes the character after it).
                std::size_t from = i + 1;
                for (;;) {
                    const void* quote = from < size ? std::memchr(text.data() + from, '"', size - from) : nullptr;
                    if (quote == nullptr) return deepest;  // a string left open: nothing after it counts
                    const auto at = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
                    // Counts the backslashes just before the quote, stopping at the string's
                    // start. One backslash means an escaped quote and the search goes on; two are
                    // an escaped backslash, so the quote closes the string.
                    std::size_t run = at;
                    while (run > i + 1 && text[run - 1] == '\\') --run;
                    if ((at - run) % 2 == 0) {
                        i = at;
                        break;
                    }
                    from = at + 1;
                }
                break;
            }
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // limit + 1 stands for anything deeper, and the rest goes unread. It cannot
                    // wrap, as deepest is already above limit.
                    if (deepest > limit) return limit + 1;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the unsigned depth below zero, where it
                // would wrap.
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
        // Copied, not bound by reference, because pop_back destroys the entry.
        const auto [node, above] = pending.back();
        pending.pop_back();
        // Scalars add no level; an empty array or object counts as one.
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
