#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelvik {

// Composite formatting of texts from the string table: "{0}", "{1}" ... are
// replaced by the arguments (an alignment or format after the index, as in
// "{0,5}" or "{0:N0}", is accepted and ignored), "{{" and "}}" are braces.
struct StringFormat {
    // None when the format is malformed: a brace that is not closed or not
    // doubled, an index that is not a number, or an index without argument.
    static std::optional<std::string> TryFormat(std::string_view format, const std::vector<std::string>& args);
    // The same, with the reason of a failure in `error`.
    static std::optional<std::string> TryFormat(std::string_view format, const std::vector<std::string>& args,
                                                std::string& error);

    static constexpr const char* kMalformed = "Input string was not in a correct format.";
    static constexpr const char* kIndexOutOfRange =
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
};

}  // namespace trelvik
