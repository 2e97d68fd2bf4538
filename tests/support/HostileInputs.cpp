/*
 * Makes malformed, extreme and oversized JSON texts for testing code that parses input. There are
 * three sources: a fixed list of cases, a seed text with its numbers replaced, and random
 * mutations of a seed. The random ones draw on the shared lists of tokens and numbers, and the
 * fixed cases reuse the numbers. Results are returned as plain strings and are often not valid
 * JSON.
 */
#include "tests/support/HostileInputs.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace trelvik::testsupport {

namespace {

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const std::vector<std::string>& Tokens() {
    // Mixes structural characters, broken escapes, bytes that are not valid UTF-8, and long or
    // deeply nested runs. The NUL is built with a length because a string made from a literal
    // would end before it.
    static const std::vector<std::string> tokens = {
        "[", "]", "{", "}", "\"", "\\", ",", ":", "null", "true", "-", ".", "e",
        "\"\\u0000\"", "\"\\ud800\"", "\"\\u", "\xff", "\xc3", "\xed\xa0\x80", std::string(1, '\0'),
        std::string(300, '['), std::string(300, '{'), "{\"x\":" + Nested(300) + "}",
        "\"" + std::string(4096, 'z') + "\"",
    };
    return tokens;
}

}  // namespace

const std::vector<std::string>& HostileInputs::HostileNumbers() {
    // Includes the neighbours of integer limits: 18446744073709551616 is one more than 64 unsigned
    // bits hold, and 2147483648 one more than a signed 32-bit integer. 1e999 is beyond the range
    // of a double. Others, such as NaN, 00, 1. and +1, are not JSON numbers at all.
    static const std::vector<std::string> numbers = {
        "1e999", "-1e999", "NaN", "Infinity", "-Infinity", "1e308", "-1e308", "4.9e-324",
        "18446744073709551616", "-9223372036854775809", "9223372036854775807", "2147483648", "-2147483649",
        "-0", "0.5", "1e-999", "00", "1.", ".5", "+1", "0x10",
    };
    return numbers;
}

// Copies the seed and replaces each number outside a string. With NaN, {"a1":-2.5,"b":3} becomes
// {"a1":NaN,"b":NaN}: the 1 in the key is inside quotes and stays.
std::string HostileInputs::WithEveryNumberAs(const std::string& seed, const std::string& number) {
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < seed.size();) {
        const char c = seed[i];
        if (inString) {
            out += c;
            // Copies the escaped character together with its backslash, so an escaped quote does
            // not end the string. The bound covers a seed that ends in a backslash.
            if (c == '\\' && i + 1 < seed.size()) out += seed[++i];
            else if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = i + 1;
            while (end < seed.size() && (std::isdigit(static_cast<unsigned char>(seed[end])) || seed[end] == '.' ||
                                         seed[end] == 'e' || seed[end] == 'E' || seed[end] == '+' || seed[end] == '-'))
                ++end;
            out += number;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::vector<std::string> HostileInputs::Mutations(const std::string& seed, std::size_t count, std::uint32_t rngSeed) {
    // The generator is local and seeded by the caller, so the same arguments give the same texts
    // again with the same standard library.
    std::mt19937 rng(rngSeed);
    // Picks from 0 to n - 1. For n of 0 it returns 0, because the distribution's upper bound would
    // otherwise wrap around to the largest value.
    auto below = [&rng](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto& tokens = Tokens();
    const auto& numbers = HostileNumbers();

    auto mutateOnce = [&](std::string text) {
        // Can equal the text's size, which is a valid position for insert, erase and substr. An
        // erase there removes nothing.
        const std::size_t at = below(text.size() + 1);
        switch (below(8)) {
            case 0:  // cut
                text.resize(at);
                break;
            case 1:  // a byte changed
                if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
                break;
            case 2:  // a span dropped
                text.erase(std::min(at, text.size()), 1 + below(16));
                break;
            case 3: {  // a span repeated
                const std::string span = text.substr(std::min(at, text.size()), 1 + below(64));
                text.insert(std::min(at, text.size()), span);
                break;
            }
            case 4:  // a token put in
                text.insert(at, tokens[below(tokens.size())]);
                break;
            case 5: {  // a number swapped for a hostile one
                // Looks from the random position onwards, so it may start in the middle of a
                // number. A sign or exponent stays: -12.5e3 can become -NaNe3.
                const std::size_t digit = text.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                std::size_t end = digit;
                while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                    ++end;
                text.replace(digit, end - digit, numbers[below(numbers.size())]);
                break;
            }
            case 6: {  // a text swapped for another kind
                static const char* const kinds[] = {"0", "-1", "[]", "{}", "null", "true", "[null]", "{\"\":{}}"};
                // Finds a string value after a colon, with or without a blank. In the first form
                // open is the quote itself, in the second the colon, which start then steps over.
                // For {"a":"b"} from position 0, open is 4, start 5 and close 7, so three
                // characters are replaced, giving for example {"a":0}.
                const std::size_t open = text.find(": \"", at) != std::string::npos ? text.find(": \"", at) + 2
                                                                                      : text.find(":\"", at);
                if (open == std::string::npos || open + 1 >= text.size()) break;
                const std::size_t start = text[open] == '"' ? open : open + 1;
                const std::size_t close = text.find('"', start + 1);
                if (close == std::string::npos) break;
                text.replace(start, close - start + 1, kinds[below(std::size(kinds))]);
                break;
            }
            default:  // the whole value wrapped or emptied
                text = below(2) == 0 ? "[" + text + "]" : "{\"x\":" + text + "}";
                break;
        }
        return text;
    };

    std::vector<std::string> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = seed;
        // Three times in four a single mutation; otherwise one to four, each applied to the result
        // of the one before.
        const std::size_t rounds = 1 + (below(4) == 0 ? below(4) : 0);
        for (std::size_t r = 0; r < rounds; ++r) text = mutateOnce(std::move(text));
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<std::string> HostileInputs::FixedJsonCases() {
    std::vector<std::string> cases = {
        "{\"x\":" + Nested(100000) + "}",
        std::string(100000, '['),
        std::string(100000, '{'),
        std::string(50000, '{') + std::string(50000, '['),
        Nested(257),
        Nested(256),
        "{\"name\":\"" + std::string(3 * 1024 * 1024, 'a') + "\"}",
        "",
        " ",
        "null",
        "[]",
        "{}",
        "\"\"",
        "true",
        "0",
        "{\"a\":1,\"a\":2}",
        "{\"\\u0000\":\"\\ud800\"}",
        "\xef\xbb\xbf{}",
    };
    // An array of 200000 ones, which tests sheer element count without any depth.
    std::string many = "[";
    for (int i = 0; i < 200000; ++i) many += i == 0 ? "1" : ",1";
    cases.push_back(many + "]");
    // Each number appears alone, in an array and as a member's value, so a number is tried at the
    // top level as well as inside a container.
    for (const auto& number : HostileNumbers()) {
        cases.push_back(number);
        cases.push_back("[" + number + "]");
        cases.push_back("{\"x\":" + number + "}");
    }
    return cases;
}

}  // namespace trelvik::testsupport
