#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/utils/EnumNames.h"

namespace trelvik {

struct StringExtensions {
    // True for an absent or empty text.
    static bool EmptyOrNull(const char* text) { return text == nullptr || *text == '\0'; }
    static bool EmptyOrNull(std::string_view text) { return text.empty(); }
    template <class S>
    static bool EmptyOrNull(const std::optional<S>& text) {
        return !text || text->empty();
    }

    // Every byte but letters, digits and "-_.~" as "%XX" (a space as "%20").
    static std::string PercentEncode(std::string_view text);

    // The text with its first letter upper-cased (UTF-8, see UnicodeCase).
    // Throws std::invalid_argument("There is no first letter") for an empty text.
    static std::string FirstLetterToUpperCase(std::string_view text);

    // The member of T named exactly `text`; otherwise an error is logged and
    // the member with value 0 is returned. T needs an EnumNames<T>.
    template <class T>
    static T EnumParse(std::string_view text) {
        if (auto value = EnumNames<T>::Parse(text)) {
            return *value;
        }
        ReportEnumParseError(EnumNames<T>::TypeName, text);
        return static_cast<T>(0);
    }

    // Where EnumParse's errors go: the core logger channel installs itself
    // here. Until then (or with an empty function) they are dropped.
    using ErrorLog = std::function<void(const std::string& message)>;
    static void SetEnumParseErrorLog(ErrorLog log);

    // Replaces, in this order, "&amp;" by "&", "&lt;" by "<", "&gt;" by ">",
    // "&quot;" by '"' and "&apos;" by "'". The order is kept on purpose, so
    // "&amp;lt;" becomes "<".
    static std::string DecodeHtmlEntities(std::string_view text);

    // Decodes the entities of the text around the rich-text link spans
    // (<link="...">text</link>, at most 1000 characters of link text) and copies
    // the spans themselves unchanged.
    static std::string DecodeHtmlEntitiesExceptInLinks(std::string_view text);

    // Turns the HTML of remote texts (provider terms, redemption instructions,
    // disclaimers) into the text renderer's rich text: links, bold, line
    // breaks, spans, divs, paragraphs, bulleted and numbered lists, entities,
    // with runs of line breaks collapsed and the text trimmed. Runs in time
    // linear in the input for ordinary HTML; no recursion.
    static std::string HtmlToRichText(std::string_view text);

private:
    static void ReportEnumParseError(std::string_view typeName, std::string_view text);
};

}  // namespace trelvik
