#pragma once

// The cashout process's world with the history, the redemption views, the
// result popups and the result messages as the app builds them. The history
// asks for payout details through a scripted fetch: each call waits for the
// test to answer it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cashout/history/UI_TransactionMessagesController.h"
#include "app/cashout/history/UI_TransactionsView.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/HistoryScreens.h"
#include "app/scenes/RatingScreens.h"
#include "app/ui/transitions/UIFaderPopup.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/app/cashout/CashoutProcessTestSupport.h"

namespace trelvik::testing {

inline Response_Payout Payout(int id, std::string status, std::string error = {}) {
    Response_Payout payout = Payout(12.5f, std::move(status));
    payout.id = id;
    payout.error = std::move(error);
    payout.currency = "USD";
    payout.created_at = "2026-03-02T10:00:00Z";
    return payout;
}

inline std::vector<int> Ids(const std::vector<Response_Payout>& payouts) {
    std::vector<int> ids;
    for (const auto& payout : payouts) ids.push_back(payout.id);
    return ids;
}

class HistoryTest : public CashoutProcessTest {
protected:
    struct Call {
        std::int32_t id;
        PendingPayoutsPoller::Answer answer;
    };

    void BuildHistory(bool vouchers = true) {
        BuildProcess(vouchers);
        engine::PlatformBridge::Instance().Reset();
        world->Build([&] {
            AppUIPrefabs::PopupFader(*world);
            HistoryScreens::Build(*world, *states);
            RatingScreens::Build(*world, *states);
            RatingScreens::AddSystem(*world, *states);
            messages = &HistoryScreens::AddMessagesController(*world, *states);
        });
        view = world->FindFirst<UI_TransactionsView>(true);
        calls.clear();
        view->_fetchPayout = [this](std::int32_t id, PendingPayoutsPoller::Answer answer) {
            calls.push_back({id, std::move(answer)});
        };
    }

    // Opens the history on the filter.
    void OpenHistory(TransactionsFilter filter) {
        Controller().SetFilter(filter);
        ui->ChangeState(&homeState, false);
        world->RunFor(0.5);
        ui->ChangeState(&states->transactions, false);
        world->RunFor(0.5);
    }
    UI_TransactionsController& Controller() { return *view->_transactionsController.Get(); }

    // Answers the call: a payout in that status, or a failed request.
    void Reply(std::size_t call, std::optional<Response_Payout> payout) {
        ASSERT_LT(call, calls.size());
        auto answer = calls[call].answer;
        answer(std::move(payout));
    }

    std::vector<int> ListedIds() const { return view->VirtualList() ? Ids(*view->VirtualList()) : std::vector<int>{}; }
    std::vector<int> StoredIds() const { return Ids(storage->storedPayouts.Value().payouts); }

    engine::Node* Content(UIStateBase& state) const { return UIBehaviour::Mapped(&state)->GetUIStateData().Content(); }
    // The first node of the name under the state's content, at any depth.
    engine::Node* Node(UIStateBase& state, const std::string& name) const { return FindDeep(*Content(state), name); }
    static engine::Node* FindDeep(engine::Node& parent, const std::string& name) {
        for (auto* child : parent.Children()) {
            if (child->Name() == name) return child;
            if (auto* found = FindDeep(*child, name)) return found;
        }
        return nullptr;
    }
    std::string TextOf(UIStateBase& state, const std::string& name) const {
        auto* node = Node(state, name);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text " + name + ")";
    }
    // Presses the button of the name as a tap on it would.
    bool Tap(UIStateBase& state, const std::string& name) const {
        auto* node = Node(state, name);
        auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->Invoke();
        return true;
    }
    // The payouts answer of the next refreshes.
    void RouteList(const std::vector<Response_Payout>& payouts) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& payout : payouts) list.push_back(record_json::WriteValue(payout));
        RoutePayouts(list);
    }
    static std::string Clipboard() { return engine::PlatformBridge::Instance().ClipboardText(); }
    static std::vector<std::string> Opened() { return engine::PlatformBridge::Instance().OpenedUrls(); }

    UI_TransactionsView* view = nullptr;
    UI_TransactionMessagesController* messages = nullptr;
    std::vector<Call> calls;
};

}  // namespace trelvik::testing
