#pragma once

#include <exception>
#include <string>
#include <utility>

namespace trelvik::storage {

// Reported as a non-fatal error on the "Storage" channel (and so to the
// crash-report service). The text never carries a stored value: parser
// messages can quote what they read, so callers keep only the error's type.
void ReportNonFatal(const std::string& what);

// The report of a stored value that could not be read: the item's id and the
// error's type, never the value.
void ReportUnreadableValue(const std::string& itemId, const std::exception& error);

// Loads one item; a value that cannot be read takes the default in memory
// and the failure is reported by the item's id. What is stored stays as it
// is until the item is next set.
template <typename Item, typename Value>
void LoadOrDefault(Item& item, Value defaultValue) {
    try {
        item.Load(defaultValue);
    } catch (const std::exception& e) {
        item.ResetInMemory(std::move(defaultValue));
        ReportUnreadableValue(item.id(), e);
    }
}

}  // namespace trelvik::storage
