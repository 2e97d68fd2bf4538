#pragma once

// Hostile variants of real inputs for the tests of every reader of outside
// input: a fixed seed, so every run meets the same list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trelvik::testsupport {

class HostileInputs {
public:
    // `count` variants of `seed`: cut at any point, bytes flipped, dropped,
    // repeated or inserted, JSON tokens put in (brackets, quotes, escapes,
    // deep nesting, huge and non-finite numbers, invalid UTF-8), numbers and
    // texts swapped for other kinds, and a few of these at once.
    static std::vector<std::string> Mutations(const std::string& seed, std::size_t count, std::uint32_t rngSeed = 54);

    // The fixed cases: nesting 100,000 deep (closed and not), just past and
    // at the nesting limit, a text of megabytes, an array of 200,000
    // elements, non-finite and out-of-range numbers, every bare JSON kind.
    static std::vector<std::string> FixedJsonCases();

    // The seed with every number in it replaced by `number` (a hostile
    // number in every numeric member at once).
    static std::string WithEveryNumberAs(const std::string& seed, const std::string& number);

    // The hostile number spellings used above.
    static const std::vector<std::string>& HostileNumbers();
};

}  // namespace trelvik::testsupport
