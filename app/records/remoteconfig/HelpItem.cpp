#include "app/records/remoteconfig/HelpItem.h"

namespace trelvik {

void from_json(const nlohmann::json& j, HelpItem& record) {
    RecordJson::RequireObject(j, "HelpItem");
    HelpItem r;
    RecordJson::Member(j, "id", r.id);
    RecordJson::LanguageMember(j, "title", r.title);
    RecordJson::LanguageMember(j, "info", r.info);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const HelpItem& r) {
    j = nlohmann::json{
        {"id", r.id},
        {"title", r.title},
        {"info", r.info},
    };
}

}  // namespace trelvik
