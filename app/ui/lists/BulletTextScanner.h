#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvik {

// Splits a translated text into its bullet points. Line breaks "\r\n" and
// "\r" become "\n" first. A bullet is a "•" that opens a line (only white
// space, blank lines included, before it on the line); its text runs from the
// first non-blank character after the "•" up to the start of the line of the
// next bullet, or to the end, so every text but the last keeps the line
// break in front of the next bullet. Text before the first bullet and a "•"
// inside a line are plain text. A bullet with nothing but blanks after it, up
// to the end, keeps its last blank; a bullet whose text would be empty takes
// the following characters (an empty bullet swallows the next "•").
// White space is what .NET-style patterns call \s: ASCII blanks and line
// breaks, U+0085 and the Unicode space separators. Linear in the input.
struct BulletTextScanner {
    static std::vector<std::string> Extract(std::string_view text);
};

}  // namespace trelvik
