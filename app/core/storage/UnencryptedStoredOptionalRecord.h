#pragma once

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/storage/UnencryptedStoredItem.h"
#include "app/records/backend/RecordJson.h"

namespace trelvik {

// A backend record or none, persisted in the clear as the record's
// unindented JSON ("null" for none). Loading a text that is not JSON, or JSON
// that is not such a record, throws.
template <typename Record>
class UnencryptedStoredOptionalRecord : public UnencryptedStoredItem<std::optional<Record>> {
public:
    using UnencryptedStoredItem<std::optional<Record>>::UnencryptedStoredItem;
    std::string GetString() const override {
        return this->_value ? record_json::WriteValue(*this->_value).dump() : std::string("null");
    }

protected:
    void LoadSerialized() override {
        const nlohmann::json j = RecordJson::Parse(this->_serialized);
        if (j.is_null()) {
            this->_value.reset();
            return;
        }
        Record record;
        record_json::ReadValue(j, record);
        this->_value = std::move(record);
    }
};

}  // namespace trelvik
