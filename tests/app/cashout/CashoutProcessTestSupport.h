/*
 * Provides small builders for payout options, vendors and vouchers, and a fixture that drives a
 * cashout from the option to its final popup. BuildProcess sets up the world and resets what
 * earlier cases left behind; the Store and Answer helpers then describe the user and the backend,
 * and CashOut runs the flow. The results are read back through Active, ShownPopup, CreatePayloads
 * and ProcessStatuses. The order matters, since stored data and routes set before BuildProcess are
 * wiped by it.
 */
#pragma once

// The cashout controller's world with the cashout process and its screens
// (the loading overlay, the profile data, the payout popups) as the app
// builds them.

#include <string>

#include "app/cashout/CashoutProcessSystem.h"
#include "app/records/backend/RecordJson.h"
#include "app/scenes/CashoutScreens.h"
#include "app/scenes/VerificationScreens.h"
#include "tests/app/cashout/ScriptedFaceTecProvider.h"
#include "tests/app/cashout/CashoutTestSupport.h"

namespace trelvik::testing {

// Sets the fields the tests share; donation, is_tremendous and require_paypal_login keep their
// defaults unless a test changes them. A minimum of 0 keeps the option open at any cash value that
// is not negative.
inline PayoutOptionData Option(int id, std::string brand, std::string provider, float minimum = 0.0f) {
    PayoutOptionData option;
    option.id = id;
    option.brand_name = std::move(brand);
    option.provider_name = std::move(provider);
    option.min_value = minimum;
    return option;
}

inline VoucherVendorData Vendor(std::string name, std::vector<VoucherPayoutOptionData> options) {
    VoucherVendorData vendor;
    vendor.vendor_name = std::move(name);
    vendor.voucher_payout_options = std::move(options);
    return vendor;
}

// The fee is in coins, not money.
inline VoucherPayoutOptionData Voucher(int id, int fee) {
    VoucherPayoutOptionData voucher;
    voucher.id = id;
    voucher.coins_fee = fee;
    voucher.provider_name = "coffee";
    return voucher;
}

class CashoutProcessTest : public CashoutTest {
protected:
    // Can be called again within one test, once for each row of a table. Each call sets states,
    // process and faceTec anew, so nodes and components fetched after an earlier call must be
    // looked up again. Passing false turns vouchers off, which gives the classic layout with its
    // full profile screen.
    void BuildProcess(bool vouchers = true) {
        // A table's cases each build afresh on the one transport.
        http->ClearRoutes();
        http->ClearRequests();
        BuildCashout();
        LoadStrings();
        VoucherPayoutData data;
        data.enabled = vouchers;
        config->voucher_payout.value = data;
        states = &AppUIStates::Of(*world);
        world->Build([&] {
            CashoutScreens::Build(*world, *states);
            process = &CashoutScreens::AddProcessSystem(*world, *states);
            VerificationScreens::Build(*world, *states);
            faceTec = &VerificationScreens::AddSystem(*world, *states);
        });
        process->_homeState = &homeState;
        // A user who agreed to the check before, whose checks pass.
        faceTecProvider = std::make_shared<ScriptedFaceTecProvider>();
        // The scripted provider stands in for the real face check, so the flow gets past that step
        // without a camera.
        faceTec->SetProvider(faceTecProvider);
        storage->storedVerificationPopupAccepted.SetValue(true);
        config->facetec_production_key.value = storage->Encrypt("production-key");
        config->facetec_encryption_key.value = storage->Encrypt("encryption-key");
        // Each build starts as a user who gave nothing yet (the data folder
        // stays across builds).
        for (auto* item : {&storage->storedFullName, &storage->storedAddress, &storage->storedAge,
                           &storage->storedGender})
            item->SetValue("");
        // Clears the emails too, not just the profile: an entry left from an earlier row would be
        // picked up as the option's own or as the loose one.
        storage->storedProvidersEmails.MutableValue().dict.clear();
        storage->storedProvidersEmails.Save();
        storage->storedPayouts.MutableValue().payouts.clear();
        storage->storedPayouts.Save();
        storage->storedPaypalLoggedIn.SetValue(false);
        OpenHome();
        world->RunFor(0.5);
        RouteStatus(StatusAnswer());
        RouteBalance(BalanceAnswer());
        RoutePayouts();
        RouteSessionToken();
    }
    // The token a face check starts with.
    void RouteSessionToken() {
        // The face check comes before the create request, so a test that calls ClearRoutes has to
        // register this route again or its cashout does not get that far.
        http->On(engine::HttpMethod::Post, Api("/user/facetec/session_token"))
            .ReplyWith(SealedReply({{"session_token", "token-1"}}));
    }

    // The stored profile of a user who gave it before.
    void StoreProfile(const std::string& name = "Dev User", const std::string& address = "1 Loopback Lane") {
        // Age and gender stay empty, so with the age and gender setting on this profile is still
        // incomplete.
        storage->storedFullName.SetValue(name);
        storage->storedAddress.SetValue(address);
    }
    void StoreEmail(int optionId, const std::string& email) {
        // Overwrites an entry already stored for the id. The id -1 stands for the loose email that
        // belongs to no option.
        storage->storedProvidersEmails.MutableValue().dict[optionId] = email;
        storage->storedProvidersEmails.Save();
    }

    // Answers the create request with the JSON.
    void AnswerCreate(const nlohmann::json& answer) {
        // Answers without a set delay; a test that has to act while the request is in flight
        // registers its own route with AfterSeconds.
        http->On(engine::HttpMethod::Post, Api("/user/payouts/create")).ReplyWith(SealedReply(answer));
    }
    // Writes a real payout record to JSON, so the answer uses the same field names the app reads.
    // With voucherReward it also carries the option type and a redeem code, which send the flow to
    // the redeem popup.
    static nlohmann::json CreatedPayout(int id, bool voucherReward = false) {
        Response_Payout payout;
        payout.id = id;
        payout.status = "pending";
        payout.amount = 2.5f;
        if (voucherReward) {
            payout.payout_option_type = PayoutOptionType::VoucherPayoutOption;
            payout.voucher_reward = Response_Payout_Voucher_Reward{};
            payout.voucher_reward->redeem_code = "COFFEE-1";
        }
        return {{"payout", record_json::WriteValue(payout)}, {"error", ""}};
    }
    // Covers the create requests since the last BuildProcess, including those that failed or timed
    // out. ClearRoutes does not reset them.
    std::vector<nlohmann::json> CreatePayloads() const {
        std::vector<nlohmann::json> payloads;
        for (const auto& request : RequestsTo(Api("/user/payouts/create"))) payloads.push_back(Payload(request));
        return payloads;
    }

    // The sponsored option chosen and confirmed; runs until the flow rests.
    FaceTec* faceTec = nullptr;
    std::shared_ptr<ScriptedFaceTecProvider> faceTecProvider;

    void CashOut(const PayoutOptionData& option) {
        process->OpenCashoutOptionPopup(option);
        process->ConfirmCashout();
        Rest();
    }
    // Gives the flow time to reach the point where it waits for the user or has ended. The last
    // half second lets changes that follow from Settle take effect before a test reads the active
    // state.
    void Rest() {
        world->RunFor(1.0);
        Settle();
        world->RunFor(0.5);
    }

    UIStateBase* Active() const { return ui->ActiveState(); }
    // Reads the popup's data whether or not it is open, so tests check Active() as well.
    const GenericPopupData& ShownPopup() const { return states->genericPopup.Data.genericScreenData; }

    // The cashout_process statuses logged, in order.
    std::vector<std::string> ProcessStatuses() const {
        std::vector<std::string> statuses;
        for (const auto& [name, parameters] : logged)
            if (name == "cashout_process")
                for (const auto& p : parameters)
                    if (p.parameterName() == "status") statuses.push_back(p.ValueText());
        // Repeated statuses are kept, so a step logged twice shows up in the list.
        return statuses;
    }

    // Null until BuildProcess has run; both point to objects the fixture does not own through
    // them.
    AppUIStates* states = nullptr;
    CashoutProcessSystem* process = nullptr;
};

}  // namespace trelvik::testing
