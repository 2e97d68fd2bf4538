/*
 * Parses the stored group id strictly: "42" is taken, while "42x", " 42" or a number too large for
 * 32 bits is not.
 */
#include "app/earning/moneysafe/StoredMoneySafeData.h"

#include <charconv>

namespace trelvik {

void StoredLastDisplayedMoneySafeGroup::LoadSerialized() {
    std::int32_t parsed = 0;
    const char* first = _serialized.data();
    const char* last = first + _serialized.size();
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error == std::errc() && end == last) _value = parsed;
}

}  // namespace trelvik
