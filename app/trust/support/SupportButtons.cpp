#include "app/trust/support/SupportButtons.h"

#include <utility>

#include "app/cashout/CashoutProcessSystem.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/ClipboardUtility.h"
#include "app/trust/support/ContactUsHelper.h"
#include "app/trust/support/ZendeskSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/generic/UIGenericScreenState.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

namespace {

constexpr const char* kSupportRequestEvent = "support_request";

void GoBack() {
    if (auto* system = TR_UISystem::Instance()) system->OnBack();
}

void LogSupportRequest() {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(kSupportRequestEvent);
}

// Routines that must outlive the support screen (it switches off when it
// closes) run on the support system.
void RunDetached(engine::Routine routine) {
    if (auto* system = ZendeskSystem::Instance()) system->StartRoutine(std::move(routine));
}

}  // namespace

engine::Routine UIButton_SupportSubmit::BackThroughScreens(std::vector<UIStateBase*> screens) {
    for (std::size_t step = 0; step < screens.size(); ++step) {
        co_await engine::NextFrame();
        auto* system = TR_UISystem::Instance();
        if (!system) co_return;
        UIStateBase* active = system->ActiveState();
        bool listed = false;
        for (auto* screen : screens) listed = listed || screen == active;
        if (!listed) co_return;
        system->OnBack();
        if (system->ActiveState() == active) co_return;
    }
}

engine::Routine UIButton_SupportSubmit::ShowSuccess(UIGenericPopupState* popup, GenericPopupData data,
                                                    std::vector<UIStateBase*> screens) {
    co_await engine::NextFrame();
    LogSupportRequest();
    if (!popup) {
        RunDetached(BackThroughScreens(std::move(screens)));
        co_return;
    }
    GenericPopupOpenData open;
    open.genericScreenData = std::move(data);
    open.onClickMainButton = GoBack;
    open.onClose = [screens = std::move(screens)] { RunDetached(BackThroughScreens(screens)); };
    popup->Activate(std::move(open), false);
}

engine::Routine UIButton_SupportSubmit::ShowError(UIGenericScreenState* screen, GenericScreenData data,
                                                  ReasonData reason, std::string message,
                                                  std::vector<UIStateBase*> screens) {
    co_await engine::NextFrame();
    if (!screen) co_return;
    GenericScreenOpenData open;
    open.genericScreenData = std::move(data);
    open.clickMainButtonAction = [reason = std::move(reason), message = std::move(message)] {
        LogSupportRequest();
        ContactUsHelper::SendEmail(reason.text, message, reason.key);
        RunDetached(BackNextFrame());
    };
    open.onClose = [screens = std::move(screens)] { RunDetached(BackThroughScreens(screens)); };
    screen->Activate(std::move(open), false);
}

engine::Routine UIButton_SupportSubmit::BackNextFrame() {
    co_await engine::NextFrame();
    GoBack();
}

void UIButton_SupportSubmit::OnSubmit() {
    auto* reasonInput = _reasonInput.Get();
    auto reason = reasonInput ? reasonInput->SelectedReason() : std::nullopt;
    if (!reason) return;
    auto* email = _emailInput.Get();
    auto* message = _messageInput.Get();
    ZendeskTicketData ticket{*reason, email ? email->Value() : std::string(), message ? message->Value() : std::string()};
    if (auto* commander = UICommander::Instance()) commander->ShowInGameLoading();

    GenericPopupData successData = _successPopupData ? _successPopupData->data : GenericPopupData{};
    GenericScreenData errorData = _errorScreenData ? _errorScreenData->data : GenericScreenData{};
    auto onSuccess = [popup = _successPopup, successData, screens = _screensToBack] {
        GoBack();
        RunDetached(ShowSuccess(popup, successData, screens));
    };
    auto onError = [errorScreen = _errorScreen, errorData, reason = *reason, text = ticket.message,
                    screens = _screensToBack] {
        GoBack();
        RunDetached(ShowError(errorScreen, errorData, reason, text, screens));
    };
    auto* system = ZendeskSystem::Instance();
    if (!system) {
        TrelvikLogger::Log([] { return std::string("There is no support system; the ticket is not sent"); },
                           LogSeverity::Error);
        GoBack();
        return;
    }
    system->CreateZendeskTicket(ticket, std::move(onSuccess), std::move(onError));
}

void UIButton_ContactSupport::ContactSupport() {
    auto* commander = UICommander::Instance();
    if (ZendeskSystem::TicketsActive() && commander) {
        commander->ShowSupportScreen();
        return;
    }
    LogSupportRequest();
    ContactUsHelper::SendEmail();
}

void UIButton_UserId::OnButtonClick() {
    ClipboardUtility::SetTextClipboard(ContactUsHelper::UserId());
    auto* note = _copiedNote.Get();
    if (!note) return;
    _noteAnimation.Kill();
    note->alpha = 0;
    _noteAnimation = engine::Tweens::NewSequence(GetWorld());
    _noteAnimation.Append(engine::Tweens::Fade(*note, 1, 0.5))
        .AppendInterval(2)
        .Append(engine::Tweens::Fade(*note, 0, 0.5));
}

void UIButton_UserId::OnDestroy() {
    _noteAnimation.Kill();
    ButtonElement::OnDestroy();
}

void UIButton_TryAgainVerificationSupport::OnButtonClick() {
    GoBack();
    if (auto* process = CashoutProcessSystem::Instance()) process->RetryVerification();
}

void UIButton_OpenEmailApp::OpenEmailApp() {
    auto& bridge = engine::PlatformBridge::Instance();
    if (!bridge.HasCurrentActivity()) {
        bridge.OpenUrl("message:");
        return;
    }
    try {
        bridge.StartActivity(engine::StartedIntent{
            "android.intent.action.MAIN", {"android.intent.category.APP_EMAIL"}, {"FLAG_ACTIVITY_NEW_TASK"}});
    } catch (const std::exception& e) {
        TrelvikLogger::Log([what = std::string(e.what())] { return "Failed to open email app via intent: " + what; },
                           LogSeverity::Warning);
        bridge.OpenUrl("message:");
    }
}

bool UI_ProfileSupportView::IsShown() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->support_data.value && config->support_data.value->active &&
           config->support_data.value->supportProfile;
}

void UI_ProfileSupportView::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* button = _supportButton.Get()) button->SetActive(IsShown());
}

}  // namespace trelvik
