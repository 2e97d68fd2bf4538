/*
 * Converts the payout list to and from its JSON object, leaving each payout's own form to the
 * Response_Payout converter.
 */
#include "app/records/storage/ListPayout.h"

namespace trelvik {

void to_json(nlohmann::json& j, const ListPayout& value) {
    // Starts as an explicit array, so an empty list is written as [] and not as null.
    nlohmann::json payouts = nlohmann::json::array();
    for (const auto& payout : value.payouts) payouts.push_back(payout);
    j = nlohmann::json{{"payouts", std::move(payouts)}};
}

void from_json(const nlohmann::json& j, ListPayout& value) {
    // Emptied before the early returns, so they yield an empty list.
    value.payouts.clear();
    if (j.is_null()) return;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
    const auto it = object.find("payouts");
    if (it == object.end() || it->second.is_null()) return;
    for (const auto& element : it->second.get_ref<const nlohmann::json::array_t&>()) {
        if (element.is_null()) continue;  // a null entry holds no payout
        value.payouts.push_back(element.get<Response_Payout>());
    }
}

}  // namespace trelvik
