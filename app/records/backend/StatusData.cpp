#include "app/records/backend/StatusData.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

namespace {
constexpr const char* kGdprRequest = "gdpr_request";
}

bool ReadGdprRequest(const nlohmann::json& value) {
    if (value.is_null()) {
        return false;
    }
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_string()) {
        return !value.get_ref<const std::string&>().empty();
    }
    record_json::ThrowWrongType("a boolean or a string", value);
}

void to_json(nlohmann::json& j, const StatusData& record) {
    record_json::WriteFields(j, record);
    if (record.gdpr_request) {
        j[kGdprRequest] = true;
    }
}

void from_json(const nlohmann::json& j, StatusData& record) {
    record_json::ReadFields(j, record);
    auto it = j.find(kGdprRequest);
    if (it != j.end() && !it->is_null()) {
        try {
            record.gdpr_request = ReadGdprRequest(*it);
        } catch (const RecordParseError& e) {
            throw e.WithPrefix(kGdprRequest);
        }
    }
}

}  // namespace trelvik
