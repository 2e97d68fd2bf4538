#pragma once

namespace trelvik {

// Base of the records a generic list shows: Order is the sibling position of
// the record's item.
struct UI_GenericListItemData {
    int Order = 0;

    bool operator==(const UI_GenericListItemData&) const = default;
};

}  // namespace trelvik
