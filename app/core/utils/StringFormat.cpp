#include "app/core/utils/StringFormat.h"

namespace trelvik {

std::optional<std::string> StringFormat::TryFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string error;
    return TryFormat(format, args, error);
}

std::optional<std::string> StringFormat::TryFormat(std::string_view format, const std::vector<std::string>& args,
                                                   std::string& error) {
    const auto malformed = [&error]() -> std::optional<std::string> {
        error = kMalformed;
        return std::nullopt;
    };
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return malformed();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return malformed();
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::size_t digits = 0;
        std::size_t index = 0;
        while (digits < inside.size() && inside[digits] >= '0' && inside[digits] <= '9') {
            // Past the argument count the value no longer matters; stop growing it.
            if (index <= args.size()) index = index * 10 + static_cast<std::size_t>(inside[digits] - '0');
            ++digits;
        }
        if (digits == 0) return malformed();
        if (digits < inside.size() && inside[digits] != ',' && inside[digits] != ':') return malformed();
        if (inside.find('{') != std::string_view::npos) return malformed();
        if (index >= args.size()) {
            error = kIndexOutOfRange;
            return std::nullopt;
        }
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace trelvik
