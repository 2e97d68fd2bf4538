/*
 * Builds the referral programme's page, its section on the home screen and the content of the
 * tell-a-friend popup, and wires the behaviours that run them. The page is a masked viewport over
 * a sliding node with two pages side by side; the tab bar's toggle holds one state per tab, and
 * the swipe behaviour refers to that same toggle. The home section and the tell-a-friend popup
 * both receive the address of the referral page's state, which is what connects them to the page.
 * Helpers make the labelled nodes, and parts that depend on the user's data start hidden or are
 * handed to a component as refs.
 */
#include "app/scenes/ReferralScreens.h"

#include <string>

#include "app/earning/referral/ReferralBanners.h"
#include "app/earning/referral/ReferralInviteLink.h"
#include "app/earning/referral/ReferralPageTabList.h"
#include "app/earning/referral/ReferralSection.h"
#include "app/earning/referral/ReferralTexts.h"
#include "app/earning/referral/UIButton_Invite.h"
#include "app/earning/referral/UIButton_OpenReferralPage.h"
#include "app/earning/referral/UI_ReferralFriendList.h"
#include "app/earning/referral/UI_ReferralPageSwipeBehaviour.h"
#include "app/earning/referral/UI_ReferralPageToggleBehaviour.h"
#include "app/earning/referral/UI_ReferralTellAFriendPopup.h"
#include "app/earning/sections/SectionSorter.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/widgets/CirclesLoadingAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_palette::kBackground;
using scene_palette::kButtonColor;
using scene_palette::kPanelColor;
using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;
using scene_rects::TopBand;

constexpr engine::Color kActiveTab{1, 1, 1, 1};
// Also the name colour given to friend rows for the inactive case.
constexpr engine::Color kInactiveTab{0.55f, 0.58f, 0.66f, 1};
constexpr engine::Color kEarningColor{0.35f, 0.85f, 0.45f, 1};
// The visible panel only; HomeSectionHeight adds the margin beneath it.
constexpr float kSectionHeight = 300;
constexpr float kPageWidth = engine::Screen::kDefaultWidth;
// The vertical anchor of the tab bar's centre, as a fraction of the content's height, whereas
// kPagesTop is a fixed distance from the top. On a content 1920 high the 120 high bar ends about
// 329 below the top, just above the pages at 360. Check both when changing either.
constexpr float kTabBarTop = 0.86f;
// Where the pages begin, below the title and the tab bar.
constexpr float kPagesTop = 360;

// Both keys go to the invite buttons and to the tell-a-friend popup, so these places share the
// same wording.
constexpr const char* kShareEarnedKey = "referral_share_earned";
constexpr const char* kShareInviteKey = "referral_share_invite";

// A text view of type T (a localized, parameterised text) with its key.
template <typename T>
T& KeyedText(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
             float fontSize, const std::string& key) {
    engine::Node* node = Box(parent, name, anchor, size);
    // No key is passed here on purpose: with one, AddLabel would put a LocalizedText on the node
    // beside T, and the key belongs to T alone.
    AddLabel(*node, fontSize);
    auto& text = node->AddComponent<T>();
    text._localizationKey = key;
    return text;
}

// For fixed phrases: the key goes to AddLabel, which adds the LocalizedText. It returns the node
// rather than the text, so a caller can hide it, move it or fetch its Text.
engine::Node* Plain(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                    float fontSize, const std::string& key) {
    engine::Node* node = Box(parent, name, anchor, size);
    AddLabel(*node, fontSize, key);
    return node;
}

// A coloured button with its translated label.
engine::Node* LabelledButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 size, const std::string& key) {
    engine::Node* node = Box(parent, name, anchor, size);
    node->AddComponent<engine::Image>().color = kButtonColor;
    node->AddComponent<engine::Button>();
    // The child must keep the name "Label": InviteButton and the copy button look it up by that
    // name and use the result straight away.
    Plain(*node, "Label", {0.5f, 0.5f}, size, 40, key);
    return node;
}

// The loading circles in a button, hidden until a link is awaited.
engine::Ref<CirclesLoadingAnimation> Circles(engine::Node& parent) {
    engine::Node* node = Box(parent, "Loading", {0.5f, 0.5f}, {100, 100});
    auto& circles = node->AddComponent<CirclesLoadingAnimation>();
    circles._circleSprite = "circle";
    node->SetActive(false);
    return engine::RefTo(&circles);
}

// The share button that shares the invite link (the store link when the
// user may not invite).
void InviteButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor, const std::string& key) {
    engine::Node* node = LabelledButton(parent, name, anchor, {640, 130}, key);
    auto& invite = node->AddComponent<UIButton_Invite>();
    // Label and circles are both centred on the button, so the component gets a ref to each in
    // order to show one in place of the other.
    invite._textObject = node->Find("Label")->SelfRef();
    invite._circlesLoadingAnimation = Circles(*node);
    invite._shareText1 = kShareEarnedKey;
    invite._shareText2 = kShareInviteKey;
}

// One friend row: picture (with the earning badge), name, joined date, and
// either the earnings or the payouts still missing.
UI_ReferralFriendItem* FriendRow(engine::SceneObject* parent) {
    // Only the size is set, not the anchors, because the friend list's layout group places the
    // rows.
    engine::Node* row = parent->CreateChild("Friend");
    row->Rect().sizeDelta = {980, 150};
    auto& background = row->AddComponent<engine::Image>();
    background.color = kPanelColor;
    // The images in the row give up taps, as AddLabel does for the texts, so nothing in a row
    // takes a touch. A new image here needs the same setting.
    background.raycastTarget = false;
    auto& item = row->AddComponent<UI_ReferralFriendItem>();

    engine::Node* picture = Box(*row, "Picture", {0.09f, 0.5f}, {110, 110});
    auto& pictureImage = picture->AddComponent<engine::Image>();
    pictureImage.sprite = "referral_friend_picture";
    pictureImage.raycastTarget = false;
    item._profilePicture = engine::RefTo<engine::Graphic>(&pictureImage);
    // The badge hangs on the picture, so its anchor is measured there: 0.85 and 0.15 of 110 put
    // its centre at 93.5 and 16.5. At 40 wide it sticks out 3.5 beyond the right and lower edges.
    engine::Node* badge = Box(*picture, "EarningBadge", {0.85f, 0.15f}, {40, 40});
    auto& badgeImage = badge->AddComponent<engine::Image>();
    badgeImage.sprite = "referral_friend_earning";
    badgeImage.raycastTarget = false;
    item._profilePictureActiveIcon = badge->SelfRef();

    item._nameText = engine::RefTo(&AddLabel(*Box(*row, "Name", {0.38f, 0.68f}, {420, 60}), 40));
    item._dateJoinedText = engine::RefTo(&AddLabel(*Box(*row, "Joined", {0.38f, 0.3f}, {420, 50}), 30));
    // This text and the earnings text have the same box, so showing both would print one over the
    // other; the item holds a ref to each. The box spans 624 to 944 of the row's 980, clear of the
    // name, which ends near 582.
    item._cashoutText = engine::RefTo(&AddLabel(*Box(*row, "Cashouts", {0.8f, 0.5f}, {320, 60}), 36));
    auto& earnings = AddLabel(*Box(*row, "Earnings", {0.8f, 0.5f}, {320, 60}), 40);
    earnings.color = kEarningColor;
    item._earningsText = engine::RefTo(&earnings);
    item._cashoutsMissingKey = "referral_friend_cashouts";
    item._dateJoinedKey = "referral_friend_joined";
    item._nameActiveColor = engine::Color::White();
    item._nameInactiveColor = kInactiveTab;
    return &item;
}

// A tab page in the sliding content, laid out by the tab list.
ReferralPageTab& TabPage(engine::Node& content, const std::string& name) {
    engine::Node* page = content.CreateChild(name);
    auto& rect = page->Rect();
    // Anchored to the left edge over the full height, so the width is fixed and the height follows
    // the parent. With the pivot on the left edge, the page's x position is where it begins: a
    // second page belongs at kPageWidth.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {kPageWidth, 0};
    auto& tab = page->AddComponent<ReferralPageTab>();
    tab._rect = page->SelfRef();
    return tab;
}

void InvitePage(engine::Node& page) {
    KeyedText<UI_LocalizedTextWithWelcomeGiftAmount>(page, "GiftText", {0.5f, 0.92f}, {960, 90}, 44,
                                                     "referral_invite_gift");
    KeyedText<UI_ReferralBulletList>(page, "Bullets", {0.5f, 0.82f}, {960, 120}, 34, "referral_bullets");
    KeyedText<UI_LocalizedTextWithEarningPercentage>(page, "ShareInfo", {0.5f, 0.73f}, {960, 70}, 34,
                                                     "referral_invite_share_info");
    KeyedText<UI_LocalizedTextWithFriendsCount>(page, "FriendsCount", {0.5f, 0.66f}, {960, 70}, 34,
                                                "referral_friends_count");

    engine::Node* banner = Box(page, "StaticReferralBanner", {0.5f, 0.4f}, {1000, 500});
    // The banner's component sits on the parent of two full-size containers, one for a user who
    // may still invite and one for a user at the friend limit.
    auto& staticBanner = banner->AddComponent<UI_StaticReferralBanner>();
    engine::Node* invite = banner->CreateChild("InviteContainer");
    Stretch(*invite);
    Plain(*invite, "LinkTitle", {0.5f, 0.9f}, {900, 60}, 34, "referral_link_title");
    engine::Node* linkRow = Box(*invite, "InviteLink", {0.5f, 0.72f}, {960, 110});
    linkRow->AddComponent<engine::Image>().color = kPanelColor;
    auto& link = AddLabel(*Box(*linkRow, "LinkText", {0.4f, 0.5f}, {700, 90}), 30);
    engine::Node* copy = LabelledButton(*linkRow, "CopyLinkButton", {0.87f, 0.5f}, {220, 90}, "referral_copy_link");
    auto& copyButton = copy->AddComponent<UI_ButtonCopyReferralCode>();
    copyButton._linkText = engine::RefTo(&link);
    // This button has no separate icon, so the field gets the label's node.
    copyButton._copyIcon = copy->Find("Label")->SelfRef();
    copyButton._circlesLoadingAnimation = Circles(*copy);
    copy->AddComponent<UI_ReferralLinkInteractableBehaviour>()._button =
        engine::RefTo(copy->GetComponent<engine::Button>());
    InviteButton(*invite, "InviteButton", {0.5f, 0.35f}, "referral_invite_button");

    engine::Node* full = banner->CreateChild("MaxFriendsContainer");
    Stretch(*full);
    Plain(*full, "MaxFriendsText", {0.5f, 0.75f}, {900, 110}, 38, "referral_max_friends");
    InviteButton(*full, "ShareAppButton", {0.5f, 0.35f}, "referral_share_app_button");
    // Both containers start hidden, so neither shows before the component has chosen. The
    // component's own node stays active, and its refs are the way to bring one back.
    staticBanner._nonMaxFriendsContainer = invite->SelfRef();
    staticBanner._maxFriendsContainer = full->SelfRef();
    invite->SetActive(false);
    full->SetActive(false);
}

void FriendsPage(engine::Node& page) {
    Plain(page, "TotalEarningsTitle", {0.3f, 0.93f}, {560, 70}, 36, "referral_total_earnings");
    engine::Node* total = Box(page, "TotalEarnings", {0.78f, 0.93f}, {360, 80});
    auto& totalText = AddLabel(*total, 48);
    totalText.color = kEarningColor;
    // The amount is no translated phrase, so its text has no key; the component gets the ref to
    // write to.
    total->AddComponent<UI_TotalReferralEarnings>()._earningsText = engine::RefTo(&totalText);
    KeyedText<UI_ReferralEarningsTitle>(page, "LatestEarnings", {0.5f, 0.86f}, {960, 60}, 32,
                                        "referral_latest_earnings");

    engine::Node* friends = page.CreateChild("Friends");
    TopBand(*friends, 240, 1000);
    // At the row height of 150 from FriendRow, six rows with their gaps need 6 times 150 plus 5
    // times 16, that is 980, which fits the band's 1000.
    auto& layout = friends->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 16;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    auto& list = friends->AddComponent<UI_ReferralFriendList>();
    list.content = friends;
    // The function itself is handed over, not a finished row, so no row exists yet and the list
    // can make as many as it needs under its content node.
    list._itemTemplate = FriendRow;
}

void ReferralPage(engine::World& world, AppUIStates& states) {
    auto frame = scene_popups::MakeScreenFrame(world, "ReferralPageScreen", states.referralPage, kBackground);
    engine::Node& content = *frame.content;
    Plain(content, "Title", {0.5f, 0.95f}, {800, 100}, 60, "referral_page_title");
    scene_popups::AddCloseButton(content);

    // The tab bar with its sliding indicator.
    engine::Node* bar = Box(content, "TabBar", {0.5f, kTabBarTop}, {kPageWidth, 120});
    // Created before the tab buttons, so it precedes them among the bar's children. Its rect is
    // set at the end, once there is a tab to copy from.
    engine::Node* indicator = bar->CreateChild("TabIndicator");
    auto& indicatorImage = indicator->AddComponent<engine::Image>();
    indicatorImage.color = kButtonColor;
    indicatorImage.raycastTarget = false;

    // The pages side by side in a masked viewport; the content slides.
    engine::Node* viewport = content.CreateChild("Pages");
    Stretch(*viewport);
    // A stretched rect adds sizeDelta to the parent's size. On a content 1920 high the viewport
    // becomes 1560 high, and moving its centre down by 180 puts the top edge 360 below the
    // content's top while the bottom edges still meet.
    viewport->Rect().sizeDelta = {0, -kPagesTop};
    viewport->Rect().anchoredPosition = {0, -kPagesTop / 2};
    // Without the mask the neighbouring page would be drawn outside the viewport.
    viewport->AddComponent<engine::RectMask>();
    engine::Node* sliding = viewport->CreateChild("PagesContent");
    Stretch(*sliding);
    // As wide as both pages from its left edge, so the shown page lies inside it.
    sliding->Rect().pivot = {0, 0.5f};
    // Here too the value is added to the parent's width: in a viewport of kPageWidth the node gets
    // twice that, room for two pages. A third page would need another kPageWidth.
    sliding->Rect().sizeDelta = {kPageWidth, 0};
    ReferralPageTab& invitePage = TabPage(*sliding, "InviteFriendsPage");
    ReferralPageTab& friendsPage = TabPage(*sliding, "MyReferralsPage");
    InvitePage(invitePage.Object());
    FriendsPage(friendsPage.Object());
    auto& tabList = sliding->AddComponent<ReferralPageTabList>();
    tabList._content = viewport->SelfRef();
    // The order matches that of the tab calls below: invite first, friends second. Keep the two in
    // step, so that a tab's index means the same page in both lists.
    tabList._tabs = {engine::RefTo(&invitePage), engine::RefTo(&friendsPage)};

    auto& toggle = bar->AddComponent<UI_ReferralPageToggleBehaviour>();
    // Adds one tab: a button, a mark for the indicator and a state that ties them to the page. The
    // captured references are used only during the calls below.
    const auto tab = [&](const char* name, float x, const char* key, ReferralPageTab& page) {
        engine::Node* button = Box(*bar, name, {x, 0.55f}, {kPageWidth / 2, 100});
        // Black at alpha 0 draws nothing, but the image gives the button an area, and unlike the
        // indicator's image it is not taken out of the raycast.
        button->AddComponent<engine::Image>().color = engine::Color::Black().WithAlpha(0);
        ToggleButtonState state;
        state._Button = engine::RefTo(&button->AddComponent<engine::Button>());
        state._TitleText =
            engine::RefTo(Plain(*button, "Title", {0.5f, 0.5f}, {kPageWidth / 2, 100}, 40, key)->GetComponent<engine::Text>());
        // The mark has no graphic; it is only a rect that tells the indicator where to lie for
        // this tab. It is 40 narrower than the tab and centred on the bar's lower edge.
        engine::Node* mark = Box(*bar, std::string(name) + "Mark", {x, 0.f}, {kPageWidth / 2 - 40, 8});
        state._AnimationTargetRT = mark->SelfRef();
        state._ActiveStateRT = page.Object().SelfRef();
        state._PageTab = page.Object().SelfRef();
        toggle._states.push_back(state);
    };
    tab("InviteFriendsTab", 0.25f, "referral_tab_invite", invitePage);
    tab("MyReferralsTab", 0.75f, "referral_tab_my_referrals", friendsPage);
    toggle._tabAnimationTarget = sliding->SelfRef();
    toggle._indicatorRect = indicator->SelfRef();
    toggle._activeColor = kActiveTab;
    toggle._inactiveColor = kInactiveTab;
    // Must come after the tab calls, since front() needs at least one state. Mark and indicator
    // are both children of the bar, so the copied rect gives the same place, under the first tab.
    indicator->Rect() = toggle._states.front()._AnimationTargetRT->Rect();

    // It sits on the viewport, which stays put while the content slides, and refers to the toggle
    // so that swipes and tab buttons share one set of states.
    auto& swipe = viewport->AddComponent<UI_ReferralPageSwipeBehaviour>();
    swipe._toggleBehaviour = engine::RefTo(&toggle);
}

// One home banner of a type, shown in the section's banner place.
void HomeBanner(engine::Node& section, ReferralBannerType type, const char* name, engine::Node* text) {
    // The component goes on the holder and only the banner inside is hidden, so the component's
    // own node stays active and can show the banner later.
    engine::Node* holder = section.CreateChild(std::string(name) + "Holder");
    Stretch(*holder);
    engine::Node* banner = Box(*holder, name, {0.38f, 0.4f}, {700, 90});
    // The text was made under the section. Once it has moved, Stretch replaces its old anchors and
    // size, so it fills the banner whatever box it had before.
    text->SetParent(banner);
    Stretch(*text);
    auto& view = holder->AddComponent<UI_ReferralBanner>();
    view._referralBannerType = type;
    view._container = banner->SelfRef();
    banner->SetActive(false);
}

}  // namespace

void ReferralScreens::Build(engine::World& world, AppUIStates& states) { ReferralPage(world, states); }

float ReferralScreens::HomeSectionHeight() { return kSectionHeight + 20; }

void ReferralScreens::HomeSection(engine::Node& scrolled, AppUIStates& states, SectionSorter& sorter) {
    // At the foot of the home content, which grows by the section.
    scrolled.Rect().sizeDelta.y += HomeSectionHeight();
    engine::Node* container = scrolled.CreateChild("ReferralSection");
    auto& rect = container->Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    // The pivot is on the lower edge, so this lifts the panel by 320 minus 300, that is 20, from
    // the foot. Its top then lies at 320, exactly the height added to the scrolled content.
    rect.anchoredPosition = {0, HomeSectionHeight() - kSectionHeight};
    rect.sizeDelta = {0, kSectionHeight};
    container->AddComponent<engine::Image>().color = kPanelColor;
    auto& section = container->AddComponent<ReferralSection>();
    section._container = container->SelfRef();
    Plain(*container, "Title", {0.38f, 0.82f}, {700, 80}, 48, "referral_section_title");
    KeyedText<UI_LocalizedTextWithWelcomeGiftAmountShort>(*container, "Info", {0.38f, 0.62f}, {700, 60}, 32,
                                                          "referral_section_info");

    // The banners take turns in one place: at most one type is active.
    const auto text = [&](const char* key) { return Plain(*container, "Text", {0.5f, 0.5f}, {700, 90}, 34, key); };
    HomeBanner(*container, ReferralBannerType::InviteFriends, "InviteFriendsBanner", text("referral_banner_invite"));
    HomeBanner(*container, ReferralBannerType::ReferralJoined, "ReferralJoinedBanner", text("referral_banner_joined"));
    // The helper above would attach a plain LocalizedText; this phrase has a parameter, so the
    // label is made without a key and the key goes to the special component. The gift text below
    // is built the same way.
    engine::Node* earningsText = Box(*container, "Text", {0.5f, 0.5f}, {700, 90});
    AddLabel(*earningsText, 34);
    earningsText->AddComponent<UI_ReferralEarningsTitle>()._localizationKey = "referral_banner_earnings";
    HomeBanner(*container, ReferralBannerType::Earnings, "EarningsBanner", earningsText);
    engine::Node* giftText = Box(*container, "Text", {0.5f, 0.5f}, {700, 90});
    AddLabel(*giftText, 34);
    giftText->AddComponent<UI_LocalizedTextWithWelcomeGiftAmount>()._localizationKey = "referral_banner_welcome";
    HomeBanner(*container, ReferralBannerType::WelcomeGift, "WelcomeGiftBanner", giftText);

    engine::Node* open = LabelledButton(*container, "OpenReferralPageButton", {0.85f, 0.5f}, {260, 130},
                                        "referral_section_open");
    auto& button = open->AddComponent<UIButton_OpenReferralPage>();
    button._uiState = &states.referralPage;
    button._tab = ReferralPageTabType::InviteFriends;

    // The sorter receives the section's address, so the section has to stay alive as long as the
    // sorter uses it.
    sorter._sections.push_back(&section);
}

void ReferralScreens::TellAFriendContent(engine::Node& content, AppUIStates& states) {
    Plain(content, "TellAFriendInfo", {0.5f, 0.62f}, {760, 140}, 40, "referral_tell_friend_info");
    engine::Node* tip = Plain(content, "ReferralTip", {0.5f, 0.44f}, {760, 120}, 32, "referral_tell_friend_tip");
    engine::Node* action =
        LabelledButton(content, "TellAFriendButton", {0.5f, 0.2f}, {560, 130}, "referral_tell_friend_action");
    auto& popup = content.AddComponent<UI_ReferralTellAFriendPopup>();
    popup._shareText1 = kShareEarnedKey;
    popup._shareText2 = kShareInviteKey;
    popup._referralState = &states.referralPage;
    // The action button gets no click component of its own here; the popup component holds the ref
    // and decides between the referral page and sharing.
    popup._actionButton = engine::RefTo(action->GetComponent<engine::Button>());
    popup._referralTipObject = tip->SelfRef();
    // The tip starts hidden, and the popup component keeps the ref needed to show it.
    tip->SetActive(false);
}

}  // namespace trelvik
