#pragma once

// The typed forms of stored items.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/attribution/TR_AttributionData.h"
#include "app/records/remoteconfig/RecordJson.h"
#include "app/core/storage/StoredItem.h"
#include "app/core/storage/StoredValueText.h"
#include "app/core/storage/UnencryptedStoredItem.h"
#include "app/records/storage/DictionaryIntString.h"
#include "app/records/storage/DictionaryStringInt.h"
#include "app/records/storage/DictionaryStringString.h"
#include "app/records/storage/ListPayout.h"
#include "app/records/storage/ListString.h"
#include "app/records/backend/ReferralData.h"

namespace trelvik {

class StoredBool : public StoredItem<bool> {
public:
    using StoredItem::StoredItem;
    std::string GetString() const override { return StoredValueText::FormatBool(_value); }

protected:
    void LoadSerialized() override { SetValue(StoredValueText::ParseBool(_serialized)); }
};

class StoredInt : public StoredItem<std::int32_t> {
public:
    using StoredItem::StoredItem;
    std::string GetString() const override { return StoredValueText::FormatInt(_value); }

protected:
    void LoadSerialized() override { _value = StoredValueText::ParseInt(_serialized); }
};

class StoredLong : public StoredItem<std::int64_t> {
public:
    using StoredItem::StoredItem;
    std::string GetString() const override { return StoredValueText::FormatLong(_value); }

protected:
    void LoadSerialized() override { SetValue(StoredValueText::ParseLong(_serialized)); }
};

class StoredFloat : public StoredItem<float> {
public:
    using StoredItem::StoredItem;
    std::string GetString() const override { return StoredValueText::FormatFloat(_value); }

protected:
    void LoadSerialized() override { SetValue(StoredValueText::ParseFloat(_serialized)); }
};

class StoredDouble : public StoredItem<double> {
public:
    using StoredItem::StoredItem;
    std::string GetString() const override { return StoredValueText::FormatDouble(_value); }

protected:
    void LoadSerialized() override { _value = StoredValueText::ParseDouble(_serialized); }
};

// The cipher rejects an empty text, so an empty string is stored as an empty
// text under the encrypted key, which the next load reads as nothing stored.
class StoredString : public StoredItem<std::string> {
public:
    using StoredItem::StoredItem;
    std::string GetString() const override { return _value; }

    void Save() override {
        if (!_value.empty()) {
            StoredItem::Save();
            return;
        }
        // Without the cipher the key cannot be computed: the empty text stays
        // in memory, like any value assigned before initialisation.
        if (!storage::HasCipher()) return;
        storage::WritePref(ObfuscatedPrefKey(), "");
        FireOnValueChanged();
    }

protected:
    void LoadSerialized() override { SetValue(_serialized); }
};

class StoredFloatUnencrypted : public UnencryptedStoredItem<float> {
public:
    using UnencryptedStoredItem::UnencryptedStoredItem;
    std::string GetString() const override { return StoredValueText::FormatFloat(_value); }

protected:
    void LoadSerialized() override { SetValue(StoredValueText::ParseFloat(_serialized)); }
};

// A record persisted as its JSON text, in the clear.
template <typename Record>
class UnencryptedStoredJson : public UnencryptedStoredItem<Record> {
public:
    using UnencryptedStoredItem<Record>::UnencryptedStoredItem;
    std::string GetString() const override { return nlohmann::json(this->_value).dump(); }

protected:
    void LoadSerialized() override { this->SetValue(RecordJson::Parse(this->_serialized).template get<Record>()); }
};

// A record persisted as its JSON text through the storage cipher, for values
// that hold secrets or personal contact data.
template <typename Record>
class EncryptedStoredJson : public StoredItem<Record> {
public:
    using StoredItem<Record>::StoredItem;
    std::string GetString() const override { return nlohmann::json(this->_value).dump(); }

protected:
    void LoadSerialized() override { this->SetValue(RecordJson::Parse(this->_serialized).template get<Record>()); }
};

class StoredListString : public UnencryptedStoredJson<ListString> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};
class StoredDictionaryStringString : public UnencryptedStoredJson<DictionaryStringString> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};
class StoredDictionaryStringInt : public UnencryptedStoredJson<DictionaryStringInt> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};
class StoredDictionaryIntString : public UnencryptedStoredJson<DictionaryIntString> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};
class StoredAttributionData : public UnencryptedStoredJson<TR_AttributionData> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};
class StoredReferralData : public UnencryptedStoredJson<ReferralData> {
public:
    using UnencryptedStoredJson::UnencryptedStoredJson;
};

// Encrypted forms of the containers that hold secrets or contact data
// (voucher codes, payout e-mails, push tokens, used sign-in codes).
class StoredPayouts : public EncryptedStoredJson<ListPayout> {
public:
    using EncryptedStoredJson::EncryptedStoredJson;
};
class EncryptedStoredListString : public EncryptedStoredJson<ListString> {
public:
    using EncryptedStoredJson::EncryptedStoredJson;
};
class EncryptedStoredDictionaryStringString : public EncryptedStoredJson<DictionaryStringString> {
public:
    using EncryptedStoredJson::EncryptedStoredJson;
};
class EncryptedStoredDictionaryIntString : public EncryptedStoredJson<DictionaryIntString> {
public:
    using EncryptedStoredJson::EncryptedStoredJson;
};

}  // namespace trelvik
