/*
 * Converts the list of priority ticket fields and their revenue thresholds to and from JSON, the
 * list functions relying on the single-field ones.
 */
#include "app/records/remoteconfig/ZendeskPriorityFields.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, ZendeskPriorityField& record) {
    RecordJson::RequireObject(j, "ZendeskPriorityField");
    ZendeskPriorityField r;
    // Read as a 64-bit integer, so ids above the 32-bit range are kept whole; a fraction throws.
    RecordJson::Member(j, "field_id", r.field_id);
    RecordJson::Member(j, "avg_daily_rev_threshold", r.avg_daily_rev_threshold);
    RecordJson::Member(j, "total_revenue_threshold", r.total_revenue_threshold);
    record = r;
}

void to_json(nlohmann::json& j, const ZendeskPriorityField& r) {
    j = nlohmann::json{
        {"field_id", r.field_id},
        {"avg_daily_rev_threshold", r.avg_daily_rev_threshold},
        {"total_revenue_threshold", r.total_revenue_threshold},
    };
}

void from_json(const nlohmann::json& j, ZendeskPriorityFields& record) {
    RecordJson::RequireObject(j, "ZendeskPriorityFields");
    ZendeskPriorityFields r;
    // One bad entry rejects the whole list, with its position in the error path, such as
    // "priority_fields[0].field_id".
    RecordJson::Member(j, "priority_fields", r.priority_fields);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ZendeskPriorityFields& r) {
    j = nlohmann::json{{"priority_fields", r.priority_fields}};
}

}  // namespace trelvik
