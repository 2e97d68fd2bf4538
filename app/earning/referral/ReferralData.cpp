#include "app/earning/referral/ReferralData.h"

#include "app/core/storage/StoredValueText.h"

namespace trelvik {
namespace {

const nlohmann::json::object_t* ObjectOrNull(const nlohmann::json& j) {
    if (j.is_null()) return nullptr;
    return &j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
}

template <typename T>
void Read(const nlohmann::json::object_t& object, const char* name, T& field) {
    const auto it = object.find(name);
    if (it != object.end() && !it->second.is_null()) it->second.get_to(field);
}

}  // namespace

void to_json(nlohmann::json& j, const ReferralInviteeData& value) {
    j = nlohmann::json{
        {"id", value.id},
        {"commission_usd", StoredValueText::FloatToJsonNumber(value.commission_usd)},
        {"commission_currency", StoredValueText::FloatToJsonNumber(value.commission_currency)},
        {"payout_count", value.payout_count},
        {"joined_at", value.joined_at},
    };
}

void from_json(const nlohmann::json& j, ReferralInviteeData& value) {
    value = ReferralInviteeData{};
    const auto* object = ObjectOrNull(j);
    if (object == nullptr) return;
    Read(*object, "id", value.id);
    Read(*object, "commission_usd", value.commission_usd);
    Read(*object, "commission_currency", value.commission_currency);
    Read(*object, "payout_count", value.payout_count);
    Read(*object, "joined_at", value.joined_at);
}

void to_json(nlohmann::json& j, const ReferralStatusData& value) {
    nlohmann::json invitees = nlohmann::json::array();
    for (const auto& invitee : value.invitees) invitees.push_back(invitee);
    j = nlohmann::json{
        {"commission_usd", StoredValueText::FloatToJsonNumber(value.commission_usd)},
        {"commission_currency", StoredValueText::FloatToJsonNumber(value.commission_currency)},
        {"invitees", std::move(invitees)},
    };
}

void from_json(const nlohmann::json& j, ReferralStatusData& value) {
    value = ReferralStatusData{};
    const auto* object = ObjectOrNull(j);
    if (object == nullptr) return;
    Read(*object, "commission_usd", value.commission_usd);
    Read(*object, "commission_currency", value.commission_currency);
    const auto it = object->find("invitees");
    if (it == object->end() || it->second.is_null()) return;
    for (const auto& element : it->second.get_ref<const nlohmann::json::array_t&>()) {
        if (element.is_null()) continue;  // a null entry holds no invitee
        value.invitees.push_back(element.get<ReferralInviteeData>());
    }
}

void to_json(nlohmann::json& j, const ReferralData& value) {
    j = nlohmann::json{
        {"enabled", value.enabled},
        {"invite_frequency", value.invite_frequency},
        {"max_friends", value.max_friends},
        {"cashouts_to_unlock_invites", value.cashouts_to_unlock_invites},
        {"cashouts_to_unlock_revenues", value.cashouts_to_unlock_revenues},
        {"coins_gift", value.coins_gift},
        {"pct_earnings", StoredValueText::FloatToJsonNumber(value.pct_earnings)},
        {"status", value.status ? nlohmann::json(*value.status) : nlohmann::json(nullptr)},
    };
}

void from_json(const nlohmann::json& j, ReferralData& value) {
    value = ReferralData{};
    const auto* object = ObjectOrNull(j);
    if (object == nullptr) return;
    Read(*object, "enabled", value.enabled);
    Read(*object, "invite_frequency", value.invite_frequency);
    Read(*object, "max_friends", value.max_friends);
    Read(*object, "cashouts_to_unlock_invites", value.cashouts_to_unlock_invites);
    Read(*object, "cashouts_to_unlock_revenues", value.cashouts_to_unlock_revenues);
    Read(*object, "coins_gift", value.coins_gift);
    Read(*object, "pct_earnings", value.pct_earnings);
    const auto it = object->find("status");
    if (it != object->end() && !it->second.is_null()) value.status = it->second.get<ReferralStatusData>();
}

}  // namespace trelvik
