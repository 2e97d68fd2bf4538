#include "app/records/remoteconfig/InGameMessageData.h"

namespace trelvik {

void from_json(const nlohmann::json& j, InGameMessageData& record) {
    RecordJson::RequireObject(j, "InGameMessageData");
    InGameMessageData r;
    RecordJson::Member(j, "active", r.active);
    RecordJson::Member(j, "show_at_every_launch", r.show_at_every_launch);
    RecordJson::Member(j, "show_on_cashout_screen", r.show_on_cashout_screen);
    RecordJson::Member(j, "id", r.id);
    RecordJson::LanguageMember(j, "title", r.title);
    RecordJson::LanguageMember(j, "message", r.message);
    RecordJson::LanguageMember(j, "url", r.url);
    RecordJson::LanguageMember(j, "primary_button_text", r.primary_button_text);
    RecordJson::LanguageMember(j, "secondary_button_text", r.secondary_button_text);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const InGameMessageData& r) {
    j = nlohmann::json{
        {"active", r.active},
        {"show_at_every_launch", r.show_at_every_launch},
        {"show_on_cashout_screen", r.show_on_cashout_screen},
        {"id", r.id},
        {"title", r.title},
        {"message", r.message},
        {"url", r.url},
        {"primary_button_text", r.primary_button_text},
        {"secondary_button_text", r.secondary_button_text},
    };
}

}  // namespace trelvik
