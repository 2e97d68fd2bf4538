#include "app/earning/moneysafe/StoredMoneySafeData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

std::string StoredMoneySafeData::GetString() const {
    return _value ? record_json::WriteValue(*_value).dump() : std::string("null");
}

void StoredMoneySafeData::LoadSerialized() {
    const nlohmann::json j = RecordJson::Parse(_serialized);
    if (j.is_null()) {
        _value.reset();
        return;
    }
    MoneySafeGroupData group;
    record_json::ReadValue(j, group);
    _value = std::move(group);
}

void StoredLastDisplayedMoneySafeGroup::LoadSerialized() {
    std::int32_t parsed = 0;
    const char* first = _serialized.data();
    const char* last = first + _serialized.size();
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error == std::errc() && end == last) _value = parsed;
}

}  // namespace trelvik
