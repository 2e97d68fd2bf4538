#include "app/records/remoteconfig/IdentityValidationItem.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, IdentityValidationItem& record) {
    RecordJson::RequireObject(j, "IdentityValidationItem");
    IdentityValidationItem r;
    RecordJson::Member(j, "title", r.title);
    RecordJson::Member(j, "info", r.info);
    RecordJson::Member(j, "accept_button", r.accept_button);
    RecordJson::Member(j, "decline_button", r.decline_button);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const IdentityValidationItem& r) {
    j = nlohmann::json{
        {"title", r.title},
        {"info", r.info},
        {"accept_button", r.accept_button},
        {"decline_button", r.decline_button},
    };
}

}  // namespace trelvik
