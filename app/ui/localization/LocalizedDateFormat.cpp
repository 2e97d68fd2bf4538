/*
 * Turns a calendar date and a pattern into text in a single left-to-right scan. Each step of the
 * scan consumes a quoted text, an escaped character, a plain character or a run of one pattern
 * letter, and appends what it stands for. Month names come from a constant table, looked up by the
 * culture's two-letter language name, so the result depends on the arguments alone.
 */
#include "app/ui/localization/LocalizedDateFormat.h"

#include <array>

namespace trelvik {

namespace {

struct MonthNames {
    std::string_view language;
    std::array<std::string_view, 12> names;
};

// The English row must stay first, because MonthName falls back to the front row. The names are in
// calendar order, so month m is at index m - 1. A new row also needs the array size of 13 raised,
// or the table does not compile.
constexpr std::array<MonthNames, 13> kMonthNames{{
    {"en", {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
            "November", "December"}},
    {"de", {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
            "November", "Dezember"}},
    {"fr", {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
            "novembre", "décembre"}},
    {"es", {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
            "noviembre", "diciembre"}},
    {"pt", {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
            "novembro", "dezembro"}},
    {"it", {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre",
            "ottobre", "novembre", "dicembre"}},
    {"nl", {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober",
            "november", "december"}},
    {"pl", {"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień", "wrzesień",
            "październik", "listopad", "grudzień"}},
    {"ru", {"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь",
            "ноябрь", "декабрь"}},
    {"id", {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September", "Oktober",
            "November", "Desember"}},
    {"fil", {"Enero", "Pebrero", "Marso", "Abril", "Mayo", "Hunyo", "Hulyo", "Agosto", "Setyembre", "Oktubre",
             "Nobyembre", "Disyembre"}},
    {"ja", {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}},
    {"ko", {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"}},
}};

// Pads with zeros on the left and never cuts: 7 at width 2 gives "07", 2024 at width 3 stays
// "2024". The sign is added after the padding and does not count towards the width, so -5 at width
// 3 gives "-005".
std::string Padded(long long value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string_view LocalizedDateFormat::MonthName(unsigned month, const CultureInfo& culture) {
    // year_month_day can hold a month outside 1 to 12, so this check keeps the index below inside
    // the array; such a month gives an empty name.
    if (month < 1 || month > 12) return {};
    for (const auto& row : kMonthNames)
        if (row.language == culture.twoLetterLanguageName) return row.names[month - 1];
    return kMonthNames.front().names[month - 1];
}

std::string LocalizedDateFormat::Format(std::chrono::year_month_day date, std::string_view format,
                                        const CultureInfo& culture) {
    const auto day = static_cast<unsigned>(date.day());
    const auto month = static_cast<unsigned>(date.month());
    const int year = static_cast<int>(date.year());
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes the text, and an unclosed quote runs to the end
            // of the format. In "d 'de' MMMM" the opening quote is at 2 and the closing one at 5,
            // so "de" is written and the scan resumes at 6.
            const std::size_t close = format.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end == format.size() ? end : end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < format.size()) out += format[i + 1];
            // After a backslash that ends the format, i is one past the size; the loop's "<" test
            // still stops there.
            i += 2;
            continue;
        }
        if (c != 'd' && c != 'M' && c != 'y') {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        i += run;
        if (c == 'd') {
            out += Padded(day, run >= 2 ? 2 : 1);
        } else if (c == 'M') {
            if (run >= 3)
                out.append(MonthName(month, culture));
            else
                out += Padded(month, run);
        } else if (run <= 2) {
            // The second remainder keeps negative years within 0 to 99: 2024 gives 24 and -1 gives
            // 99. For 2005, "y" writes "5" and "yy" writes "05".
            out += Padded(((year % 100) + 100) % 100, run);
        } else {
            out += Padded(year, run);
        }
    }
    return out;
}

}  // namespace trelvik
