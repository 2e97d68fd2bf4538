/*
 * Builds the payout history, the details and redemption screens and the result popups as node
 * trees, each on a canvas tied to one state of AppUIStates. The screens do not refer to one
 * another: a row or button holds the address of a state, and that state's canvas is built
 * separately. Within a screen, a controller or view that other parts point to is created before
 * them. Build covers six of the canvases, while the voucher popup and the messages controller have
 * calls of their own. The states must outlive what is built here, as their addresses are kept.
 */
#include "app/scenes/HistoryScreens.h"

#include <string>

#include "app/cashout/history/UI_TransactionDetailsViews.h"
#include "app/cashout/history/UI_TransactionMessagesController.h"
#include "app/cashout/history/UI_TransactionView.h"
#include "app/cashout/history/UI_TransactionsController.h"
#include "app/cashout/history/UI_TransactionsView.h"
#include "app/cashout/redeem/UI_RedemptionViews.h"
#include "app/cashout/redeem/UI_VoucherRedeemViews.h"
#include "app/scenes/PayoutScreenParts.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

using payout_screen_parts::kButtonColor;
using payout_screen_parts::kRowColor;
constexpr float kRowHeight = 180;

engine::Node* MakeCanvas(engine::World& world, const std::string& name, UIStateBase& state, engine::Vector2 size,
                         engine::Node*& content) {
    // The content node is handed back twice, through the reference and as the result; the builders
    // below use the reference. The full screens pass {0, 0} as their size and the popups pass real
    // dimensions.
    content = payout_screen_parts::StateCanvas(world, name, state, size);
    return content;
}

engine::Node* MakeButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                         const std::string& key, engine::Image** image = nullptr, engine::Text** text = nullptr) {
    // image and text are optional outputs for callers that have to wire the button's parts into a
    // view. With the default null the caller just gets the node.
    return payout_screen_parts::LabelledButton(parent, name, anchor, size, key, image, text);
}

UI_DownloadedTexture& MakeLogo(engine::Node& parent, engine::Vector2 anchor, engine::Vector2 size) {
    engine::Node* logo = Box(parent, "Logo", anchor, size);
    // The logo takes no taps, so it cannot block a button or a scrolling list that it lies on.
    logo->AddComponent<engine::RawImage>().raycastTarget = false;
    return logo->AddComponent<UI_DownloadedTexture>();
}

template <class TView>
TView& AddText(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
               float fontSize) {
    // The label and the view share one node, so a view and its text can be found from each other.
    // BuildVoucherRedeemPopup relies on this when it fetches the Text from the code view's object.
    engine::Node* node = Box(parent, name, anchor, size);
    AddLabel(*node, fontSize);
    return node->AddComponent<TView>();
}

// ---- the history

UI_TransactionView* MakeRow(engine::SceneObject* parent, AppUIStates& states) {
    engine::Node* row = parent->CreateChild("TransactionRow");
    // Anchor and pivot are both the parent's top left corner, so a row's position is its offset
    // from there: a row further down the list has a more negative y.
    row->Rect().anchorMin = row->Rect().anchorMax = {0, 1};
    row->Rect().pivot = {0, 1};
    // The row is 160 high, which is kRowHeight of 180 less 20. The fractions used for its parts
    // below refer to this height, so the amount's anchor at 0.65 lies 104 units above the row's
    // bottom edge.
    row->Rect().sizeDelta = {1000, kRowHeight - 20};
    row->AddComponent<engine::Image>().color = kRowColor;
    auto& view = row->AddComponent<UI_TransactionView>();
    // A row gets the addresses of four states, since what its button leads to depends on the
    // transaction and is not fixed when the row is built.
    view._genericPopupState = &states.genericPopup;
    view._transactionFailPopup = &states.transactionFailPopup;
    view._transactionDetailsState = &states.transactionDetails;
    view._voucherRedeemState = &states.voucherRedeemPopup;
    view._providerIcon = engine::RefTo(&MakeLogo(*row, {0.1f, 0.5f}, {120, 120}));
    view._amountText = engine::RefTo(&AddLabel(*Box(*row, "Amount", {0.4f, 0.65f}, {400, 60}), 40));
    engine::Node* date = Box(*row, "Date", {0.4f, 0.3f}, {400, 50});
    AddLabel(*date, 28);
    view._dateText = engine::RefTo(&date->AddComponent<LocalizedDate>());
    // Both pointers are filled in by MakeButton and must be set before the references to them are
    // made below.
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Node* button = MakeButton(*row, "DetailsButton", {0.82f, 0.5f}, {280, 110}, "transaction_details",
                                      &image, &text);
    view._button = engine::RefTo(button->GetComponent<engine::Button>());
    view._buttonImage = engine::RefTo(image);
    view._buttonText = engine::RefTo(text);
    view._normalColor = kButtonColor;
    return &view;
}

void MakeTransactionsScreen(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "TransactionsScreen", states.transactions, {0, 0}, content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.95f}, {700, 100}), 56, "transactions_title");
    // The controller comes first because the filter bar, its three tabs and the list are all given
    // a reference to it; it is what connects a chosen filter with the rows.
    auto& controller = content->AddComponent<UI_TransactionsController>();

    engine::Node* bar = Box(*content, "FilterBar", {0.5f, 0.87f}, {1000, 110});
    // The marker starts at the middle of the bar, the same x as the in-progress tab, near the
    // bar's lower edge. The top bar view holds it along with the tabs' buttons.
    engine::Node* marker = Box(*bar, "SelectionMarker", {0.5f, 0.05f}, {300, 8});
    marker->AddComponent<engine::Image>().color = kButtonColor;
    auto& topBar = bar->AddComponent<UI_TransactionsTopBarView>();
    topBar._controller = engine::RefTo(&controller);
    topBar._selectionMarker = marker->SelfRef();
    const struct {
        TransactionsFilter filter;
        const char* name;
        const char* key;
        float x;
    } filters[] = {{TransactionsFilter::Completed, "FilterCompleted", "transactions_completed", 0.17f},
                   {TransactionsFilter::InProgress, "FilterInProgress", "transactions_in_progress", 0.5f},
                   {TransactionsFilter::Failed, "FilterFailed", "transactions_failed", 0.83f}};
    // One table drives the tabs, so a further filter needs an entry and room in the bar. The
    // anchors fall at 170, 500 and 830 of the bar's 1000 units; they are 330 apart and the tabs
    // 320 wide, which leaves gaps of 10.
    for (const auto& filter : filters) {
        engine::Node* tab = Box(*bar, filter.name, {filter.x, 0.55f}, {320, 90});
        tab->AddComponent<engine::Image>().color = kRowColor;
        auto& button = tab->AddComponent<engine::Button>();
        engine::Node* label = tab->CreateChild("Label");
        Stretch(*label);
        auto& text = AddLabel(*label, 36, filter.key);
        auto& filterButton = tab->AddComponent<UI_TransactionsFilterButton>();
        filterButton._filter = filter.filter;
        filterButton._controller = engine::RefTo(&controller);
        // A tab is wired twice: its own component knows the filter and the controller, while the
        // top bar keeps the button and text under the same filter. Both entries take the filter
        // from one table row, so they cannot disagree.
        topBar._filterElements.push_back({filter.filter, engine::RefTo(&button), engine::RefTo(&text)});
    }

    engine::Node* history = payout_screen_parts::VerticalList(*content, "History", 0.8f);
    engine::Node* empty = Box(*history, "EmptyText", {0.5f, 0.8f}, {900, 80});
    auto& list = history->AddComponent<UI_TransactionsView>();
    // The lambda stays in the list view and makes rows later, after this function has returned. It
    // captures states by reference, which works because states belongs to the caller, but it must
    // live as long as the list.
    list._rowTemplate = [&states](engine::SceneObject* parent) { return MakeRow(parent, states); };
    list._emptyText = engine::RefTo(&AddLabel(*empty, 36));
    list._transactionsController = engine::RefTo(&controller);
    list._topPadding = 20;
    list._bottomPadding = 20;

    // This message is a sibling of the history and not its child, so it can be shown while the
    // history object is hidden. EmptyText lies inside the history and disappears with it.
    engine::Node* none = Box(*content, "NoTransactions", {0.5f, 0.5f}, {900, 200});
    AddLabel(*none, 40, "no_transactions_yet");
    auto& noTransactions = content->AddComponent<UI_NoTransactionsView>();
    noTransactions._noTransactionsObject = none->SelfRef();
    noTransactions._historyObject = history->SelfRef();
}

// ---- one payout

// The link, the security code and their buttons of a sponsored reward.
void AddRedemption(engine::Node& content, float top) {
    // The block hangs down from top, a fraction of the content's height, and reaches 0.35 below
    // it. With 0.56 on the details screen the last line is anchored at 0.21, above the redeem
    // button at 0.1; with 0.6 it ends at 0.25, above the terms at 0.16. Lowering top or adding a
    // line needs a check against both.
    AddText<UI_RedemptionLinkNameText>(content, "LinkName", {0.5f, top}, {860, 50}, 30);
    AddText<UI_RedemptionLinkText>(content, "Link", {0.5f, top - 0.05f}, {860, 50}, 30);
    MakeButton(content, "RedeemLinkButton", {0.5f, top - 0.11f}, {560, 110}, "redeem_open_link")
        ->AddComponent<UI_RedemptionButton>();
    AddText<UI_RedemptionSecurityCodeNameText>(content, "SecurityCodeName", {0.5f, top - 0.18f}, {860, 50}, 30);
    AddText<UI_RedemptionSecurityCodeText>(content, "SecurityCode", {0.5f, top - 0.23f}, {860, 50}, 36);
    engine::Node* copy = MakeButton(content, "CopySecurityCodeButton", {0.5f, top - 0.29f}, {560, 110}, "copy_code");
    engine::Node* copied = Box(content, "CodeCopied", {0.5f, top - 0.35f}, {600, 50});
    auto& group = copied->AddComponent<engine::CanvasGroup>();
    // The confirmation is present from the start but fully transparent. The copy button gets the
    // group, so it can be revealed by raising alpha without creating or moving a node.
    group.alpha = 0;
    AddLabel(*copied, 30, "code_copied");
    copy->AddComponent<UI_RedemptionSecurityCodeClipboardButton>()._confirmation = engine::RefTo(&group);
}

void MakeTransactionDetails(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "TransactionDetailsScreen", states.transactionDetails, {0, 0}, content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.95f}, {700, 100}), 56, "transaction_details_title");
    // This view sits on the content node and points at the logo below it, unlike the text views,
    // which sit on the node they fill.
    content->AddComponent<UI_TransactionDetailsSquareImage>()._image =
        engine::RefTo(&MakeLogo(*content, {0.5f, 0.85f}, {160, 160}));
    AddText<UI_TransactionDetailsAmountText>(*content, "Amount", {0.5f, 0.76f}, {700, 90}, 64);
    AddText<UI_TransactionDetailsProviderText>(*content, "Provider", {0.5f, 0.7f}, {860, 60}, 34)._localizationKey =
        "transaction_details_provider";
    engine::Node* date = Box(*content, "Date", {0.5f, 0.65f}, {700, 50});
    AddLabel(*date, 30);
    content->AddComponent<UI_TransactionDetailsDateText>()._date =
        engine::RefTo(&date->AddComponent<LocalizedDate>());
    AddRedemption(*content, 0.56f);
    engine::Node* redeem = MakeButton(*content, "RedeemButton", {0.5f, 0.1f}, {640, 130}, "redeem");
    auto& redeemButton = redeem->AddComponent<UI_TransactionDetailsRedeemButton>();
    // The button is given two targets, the sponsored popup and the full redeem screen, so the
    // choice between them is left to the component.
    redeemButton._sponsoredRedeemPopup = &states.sponsoredRedeemPopup;
    redeemButton._redeemDetailsState = &states.redeemDetails;
    // The enabler sits on the content and not on the button it controls, so switching the button
    // off does not switch off the enabler too.
    content->AddComponent<UI_TransactionDetailsRedeemButtonEnabler>()._target = redeem->SelfRef();
}

// The redemption of a sponsored reward: its logo, who it went to, how to
// redeem it, the link and the code.
void AddSponsoredRedemption(engine::Node& content) {
    // Shared by the full redeem screen and the sponsored popup. Positions are fractions and adapt
    // to either content, but sizes are fixed: the widest parts are 860, which fits the popup's
    // width of 960.
    content.AddComponent<UI_PayoutLogo>()._image = engine::RefTo(&MakeLogo(content, {0.5f, 0.88f}, {240, 140}));
    AddText<UI_RedemptionPayoutInfoText>(content, "PayoutInfo", {0.5f, 0.78f}, {860, 80}, 32);
    AddText<UI_RedemptionInstructionsText>(content, "Instructions", {0.5f, 0.7f}, {860, 90}, 28);
    AddRedemption(content, 0.6f);
    AddText<UI_RedemptionTermsText>(content, "Terms", {0.5f, 0.16f}, {860, 90}, 24);
}

void MakeRedeemDetails(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "RedeemDetailsScreen", states.redeemDetails, {0, 0}, content);
    AddSponsoredRedemption(*content);
}

void MakeSponsoredRedeemPopup(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "SponsoredRedeemPopup", states.sponsoredRedeemPopup, {960, 1500}, content);
    AddSponsoredRedemption(*content);
    auto& view = content->AddComponent<UI_SponsoredRedeemPopupView>();
    // The code title and the copied title have the same anchor and size, so they are meant to take
    // turns. The view holds both and one of them has to be hidden while the other shows.
    view._codeTitleText = engine::RefTo(&AddLabel(*Box(*content, "CodeTitle", {0.5f, 0.1f}, {700, 50}), 30,
                                                  "redeem_code_title"));
    view._copiedTitleText = engine::RefTo(&AddLabel(*Box(*content, "CopiedTitle", {0.5f, 0.1f}, {700, 50}), 30,
                                                    "code_copied"));
    view._codeText = engine::RefTo(&AddLabel(*Box(*content, "Code", {0.5f, 0.06f}, {700, 50}), 36));
    engine::Node* copy = MakeButton(*content, "CopyCodeButton", {0.8f, 0.06f}, {200, 80}, "copy_code");
    copy->AddComponent<UI_SponsoredRedeemCodeButton>()._view = engine::RefTo(&view);
}

void BuildVoucherRedeemPopup(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "VoucherRedeemPopup", states.voucherRedeemPopup, {860, 1200}, content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.92f}, {760, 100}), 52, "voucher_redeem_title");
    content->AddComponent<UI_PayoutLogo>()._image = engine::RefTo(&MakeLogo(*content, {0.5f, 0.8f}, {200, 120}));
    engine::Node* value = Box(*content, "Discount", {0.5f, 0.7f}, {500, 90});
    auto& label = content->AddComponent<UI_VoucherRedeemCashLabel>();
    label._cashLabelText = engine::RefTo(&AddLabel(*value, 64));
    // The gift icon has the same anchor as the discount text. Both go to the cash label, the text
    // as a component and the icon as a node that can be switched on or off.
    engine::Node* gift = Box(*content, "GiftIcon", {0.5f, 0.7f}, {90, 90});
    auto& giftImage = gift->AddComponent<engine::Image>();
    giftImage.sprite = "icon_gift";
    giftImage.raycastTarget = false;
    label._cashLabelGiftIcon = gift->SelfRef();
    AddText<UI_VoucherRedeemShortDescription>(*content, "ShortDescription", {0.5f, 0.62f}, {760, 60}, 32);

    // The code and link containers below share one place and size, so they are alternatives for
    // one voucher. The view holds both nodes, and hiding a container hides its title, text and
    // button with it.
    engine::Node* codeContainer = Box(*content, "CodeContainer", {0.5f, 0.47f}, {760, 200});
    auto& view = content->AddComponent<UI_VoucherRedeemView>();
    view._codeContainer = codeContainer->SelfRef();
    view._codeTitleText = engine::RefTo(&AddLabel(*Box(*codeContainer, "CodeTitle", {0.5f, 0.85f}, {700, 50}), 30,
                                                  "voucher_code_title"));
    view._copiedTitleText = engine::RefTo(
        &AddLabel(*Box(*codeContainer, "CopiedTitle", {0.5f, 0.85f}, {700, 50}), 30, "code_copied"));
    auto& code = AddText<UI_VoucherRedeemCodeText>(*codeContainer, "Code", {0.4f, 0.4f}, {440, 80}, 44);
    // AddText returns the view, so the Text beside it is fetched from the same node. The popup's
    // view and the code's own view thus refer to one text.
    view._codeText = engine::RefTo(code.Object().GetComponent<engine::Text>());
    MakeButton(*codeContainer, "CopyCodeButton", {0.85f, 0.4f}, {200, 80}, "copy_code")
        ->AddComponent<UI_VoucherRedeemCodeButton>()
        ._view = engine::RefTo(&view);
    engine::Node* linkContainer = Box(*content, "LinkContainer", {0.5f, 0.47f}, {760, 200});
    view._linkContainer = linkContainer->SelfRef();
    AddText<UI_VoucherRedeemURLText>(*linkContainer, "Link", {0.5f, 0.5f}, {740, 60}, 30);

    MakeButton(*content, "UseNowButton", {0.5f, 0.25f}, {560, 130}, "use_now")
        ->AddComponent<UI_VoucherRedeemButton>()
        ._view = engine::RefTo(&view);
    auto& later = MakeButton(*content, "UseLaterButton", {0.5f, 0.1f}, {560, 130}, "use_later")
                      ->AddComponent<UI_VoucherRedeemLaterButton>();
    // The later button needs both the popup state and the data to show in it. The data's address
    // stays valid because VoucherUseLaterData returns a static object.
    later._genericPopupState = &states.genericPopup;
    later._useLaterData = &HistoryScreens::VoucherUseLaterData();
}

void MakeCongratulationsPopup(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "CongratulationsPopup", states.congratulationsPopup, {900, 1000}, content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.88f}, {760, 100}), 56, "congratulations_title");
    content->AddComponent<UI_PayoutLogo>()._image = engine::RefTo(&MakeLogo(*content, {0.5f, 0.72f}, {240, 140}));
    AddText<UI_CongratulationsPopupAmountText>(*content, "Amount", {0.5f, 0.56f}, {700, 100}, 72);
    // The info text is given a translation key, while the amount above it gets none.
    AddText<UI_CongratulationsPopupInfoText>(*content, "Info", {0.5f, 0.42f}, {800, 120}, 34)._localizationKey =
        "congratulations_info";
    // The button acts as a back button, so it needs no reference to this popup's state. The fail
    // popup's button works the same way.
    MakeButton(*content, "OkButton", {0.5f, 0.15f}, {500, 130}, "ok")->AddComponent<UIButton_Back>();
}

void MakeTransactionFailPopup(engine::World& world, AppUIStates& states) {
    engine::Node* content = nullptr;
    MakeCanvas(world, "TransactionFailPopup", states.transactionFailPopup, {900, 900}, content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.85f}, {760, 100}), 52, "transaction_failed_title");
    AddText<UI_TransactionFailText>(*content, "Info", {0.5f, 0.5f}, {800, 300}, 34);
    MakeButton(*content, "OkButton", {0.5f, 0.15f}, {500, 130}, "ok")->AddComponent<UIButton_Back>();
}

}  // namespace

const GenericPopupDataState& HistoryScreens::VoucherUseLaterData() {
    // Built on the first call and kept for the rest of the run, so callers may store its address;
    // later calls return the same object.
    static const GenericPopupDataState data{
        {"voucher_use_later_title", true, "voucher_use_later_info", "ok", false, std::nullopt}};
    return data;
}

void HistoryScreens::VoucherRedeemPopup(engine::World& world, AppUIStates& states) {
    // Kept apart from Build, which does not create this popup. The history rows refer to its
    // state, so a world that shows them needs this call too for the state to have its canvas.
    BuildVoucherRedeemPopup(world, states);
}

void HistoryScreens::Build(engine::World& world, AppUIStates& states) {
    // The builders hand nothing to one another and meet only in states, so a row can refer to the
    // details state before that screen exists.
    MakeTransactionsScreen(world, states);
    MakeTransactionDetails(world, states);
    MakeRedeemDetails(world, states);
    MakeSponsoredRedeemPopup(world, states);
    MakeCongratulationsPopup(world, states);
    MakeTransactionFailPopup(world, states);
}

UI_TransactionMessagesController& HistoryScreens::AddMessagesController(engine::World& world, AppUIStates& states) {
    auto& messages =
        world.CreateObject("UI_TransactionMessagesController")->AddComponent<UI_TransactionMessagesController>();
    // The controller lives on an object of its own, outside the popups' canvases, and knows them
    // by their states alone. Build creates the two canvases, so both calls are needed for its
    // messages to have something to appear on.
    messages._congratulationsPopup = &states.congratulationsPopup;
    messages._transactionFailPopup = &states.transactionFailPopup;
    return messages;
}

}  // namespace trelvik
