#include "app/core/utils/StringFormat.h"

namespace trelvik {

std::optional<std::string> StringFormat::TryFormat(std::string_view format, const std::vector<std::string>& args) {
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
            return std::nullopt;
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
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::size_t digits = 0;
        std::size_t index = 0;
        while (digits < inside.size() && inside[digits] >= '0' && inside[digits] <= '9') {
            index = index * 10 + static_cast<std::size_t>(inside[digits] - '0');
            if (index > args.size()) return std::nullopt;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        if (digits < inside.size() && inside[digits] != ',' && inside[digits] != ':') return std::nullopt;
        if (inside.find('{') != std::string_view::npos) return std::nullopt;
        if (index >= args.size()) return std::nullopt;
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace trelvik
