#pragma once

#include <cstdint>
#include <string>

#include "app/core/storage/UnencryptedStoredItem.h"
#include "app/core/storage/UnencryptedStoredOptionalRecord.h"
#include "app/records/backend/MoneySafeData.h"

namespace trelvik {

// The viewed copy of the money safe: the mission group as the user last saw
// it, as its unindented JSON in the clear ("null" for none). It holds the
// backend's mission ids and progress, nothing secret or personal.
class StoredMoneySafeData : public UnencryptedStoredOptionalRecord<MoneySafeGroupData> {
public:
    using UnencryptedStoredOptionalRecord::UnencryptedStoredOptionalRecord;
};

// The id of the last mission group shown in the list, as its decimal number
// in the clear. A text that is not a number leaves the value as it was.
class StoredLastDisplayedMoneySafeGroup : public UnencryptedStoredItem<std::int32_t> {
public:
    using UnencryptedStoredItem::UnencryptedStoredItem;
    std::string GetString() const override { return std::to_string(_value); }

protected:
    void LoadSerialized() override;
};

}  // namespace trelvik
