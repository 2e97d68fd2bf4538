// The referral page and banners over the referral system of one launch: the
// tabs and their swipe, the friends list on a fixture of invitees, the
// banners' choice, the texts' numbers, and the invite link's copy and share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/earning/referral/ReferralBanners.h"
#include "app/earning/referral/ReferralInviteLink.h"
#include "app/earning/referral/ReferralPageTabList.h"
#include "app/earning/referral/ReferralTexts.h"
#include "app/earning/referral/UIButton_Invite.h"
#include "app/earning/referral/UIButton_OpenReferralPage.h"
#include "app/earning/referral/UI_ReferralFriendList.h"
#include "app/earning/referral/UI_ReferralPageSwipeBehaviour.h"
#include "app/earning/referral/UI_ReferralPageToggleBehaviour.h"
#include "app/earning/referral/UI_ReferralTellAFriendPopup.h"
#include "app/scenes/ReferralScreens.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/tween/Tweens.h"
#include <limits>
#include <map>
#include <tuple>
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "kits/share/ShareSheetKit.h"
#include "tests/app/earning/referral/ReferralTestSupport.h"

namespace trelvik::testing {
namespace {

// SetUp serves this through remote config, so a message that shares the store page must end in
// exactly this text.
constexpr const char* kStoreLink = "https://store.test/trelvik";

// One invitee of the fixture: payouts and commission in the user's currency.
struct Friend {
    int payouts;
    // Written to both the USD and the user-currency field, so the fixture has no exchange rate to
    // account for.
    double commission;
};

// Friend i gets the id "friend-i" and joins on day i + 1 of February 2026, so index 2 joined on
// the 3rd. The day is one digit after a fixed "0", which keeps the dates valid for up to nine
// friends. With the default limit, five entries fill the programme.
json ProgrammeOf(const std::vector<Friend>& friends, int maxFriends = 5) {
    json programme = Programme({}, maxFriends);
    for (std::size_t i = 0; i < friends.size(); ++i)
        programme["status"]["invitees"].push_back({{"id", "friend-" + std::to_string(i)},
                                                   {"commission_usd", friends[i].commission},
                                                   {"commission_currency", friends[i].commission},
                                                   {"payout_count", friends[i].payouts},
                                                   {"joined_at", "2026-02-0" + std::to_string(i + 1) + "T10:00:00Z"}});
    return programme;
}

// Each test calls Open first, which launches the world with a given programme. It then builds the
// views it needs with Make or Screen, drives them by taps and world time, and reads back the
// nodes, the logged events and the share sheet. Open may be called again in one test for a further
// launch.
class ReferralPageTest : public ReferralSystemTest {
protected:
    void SetUp() override {
        ReferralSystemTest::SetUp();
        // Only the event's name is kept; the parameters are dropped. The callback writes into a
        // member through `this`, so the subscription must not outlive `logged`.
        eventsLogged = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters&) { logged.push_back(name); });
        // Amounts such as "$4.00" are compared as text, so the culture is pinned and does not
        // depend on the machine that runs the tests.
        CultureInfo::SetCurrent(CultureInfo::FromName("en-US"));
        remoteConfig["share_store_link"] = kStoreLink;
    }

    // Open reaches both systems through Instance() right after Launch, so they have to be part of
    // the world by then.
    void AddSystems(engine::World& w) override {
        w.CreateObject("LocalizationSystem")->AddComponent<LocalizationSystem>();
        w.CreateObject("NativeSharingSystem")->AddComponent<NativeSharingSystem>();
    }

    // A launch with the string table read and the share sheet taken.
    void Open(const std::optional<json>& programme, int payouts = 1,
              const std::optional<json>& conversion = json{{"af_status", "Organic"}, {"is_first_launch", "false"}}) {
        // A new kit for every launch: Shares() then holds only what this launch shared, which lets
        // a test that opens several launches expect exactly one share each time.
        shareSheet = std::make_shared<kits::ShareSheetKit>();
        kits::Registry::ShareSheet.Install(shareSheet);
        Launch(programme, payouts, conversion);
        // Reading the string table is a routine, so it needs a frame of the world to run. The
        // check after that frame stops the set-up here if the texts are not ready.
        world->Routines().Start(LocalizationSystem::Instance()->Initialize());
        world->RunFrame();
        ASSERT_TRUE(LocalizationSystem::Instance()->IsInitialized());
        NativeSharingSystem::Instance()->Initialize();
    }

    // A screen of `state` (its canvas and content), so the UI system can open it.
    engine::Node* Screen(UIStateBase& state, const std::string& name) {
        // Filled inside the Build callback and returned after it, so the caller can hang more
        // nodes under the screen's content.
        engine::Node* content = nullptr;
        world->Build([&] {
            engine::Node* canvas = world->CreateObject(name);
            auto& canvasComponent = canvas->AddComponent<engine::Canvas>();
            content = canvas->CreateChild("Content");
            auto& behaviour = canvas->AddComponent<UIBehaviour>();
            // The screen is tied to the caller's own state object, so the test can compare
            // `ui->ActiveState()` with that object's address.
            behaviour._activeState = &state;
            behaviour._uiStateData = UIStateData(content, &canvasComponent);
        });
        return content;
    }

    // Builds a T on a node of its own, lets `wire` set its fields within the same Build, and runs
    // one frame before handing it back. The reference points into the world, so it is good only
    // while that node lives. Make does not call Activate; views that need it are activated by the
    // test.
    template <typename T>
    T& Make(const std::function<void(engine::Node&, T&)>& wire = {}) {
        T* made = nullptr;
        world->Build([&] {
            engine::Node* node = world->CreateObject(typeid(T).name());
            // Text views write into a Text on their own node, so it is added before the view
            // itself. Other types get no extra component here and add what they need in `wire`.
            if constexpr (std::is_base_of_v<TextElement, T>) node->AddComponent<engine::Text>();
            made = &node->AddComponent<T>();
            if (wire) wire(*node, *made);
        });
        world->RunFrame();
        return *made;
    }

    // A full refresh of the user's data whose status answer carries the programme.
    void Refresh(const json& programme, int payouts = 1) {
        // The old routes go first, so the request below can only be answered with the new
        // programme. Settle then lets the answer arrive before the test goes on.
        http->ClearRoutes();
        RouteAnswers(programme, payouts);
        server->RequestUserData();
        Settle();
    }

    // Returns a copy, so a list taken earlier does not grow with later shares. It needs a prior
    // Open, since the share sheet does not exist before.
    std::vector<kits::ShareRequest> Shares() const { return shareSheet->Shares(); }
    bool Logged(const std::string& name) const { return std::find(logged.begin(), logged.end(), name) != logged.end(); }

    // Grows over the whole test and is not emptied by a new launch. It is declared before the
    // subscription that fills it, so it is destroyed after it.
    std::vector<std::string> logged;
    engine::ScopedSubscription eventsLogged;
    std::shared_ptr<kits::ShareSheetKit> shareSheet;
    // States for tests that build their own screens; the tests of the real scene use the ones in
    // AppUIStates instead.
    ReferralPageState page{"ReferralPageState"};
    UIStatePopup tellAFriend{"TellAFriendPopupState"};
};

// ---- tabs and swipe

// Two tabs whose pages stand 1080 apart, the first shown.
struct Tabs {
    // Borrowed pointers into the world that MakeTabs built the page in; nothing here owns a node.
    UI_ReferralPageToggleBehaviour* toggle = nullptr;
    UI_ReferralPageSwipeBehaviour* swipe = nullptr;
    engine::Node* content = nullptr;
    std::vector<engine::Text*> titles;
    std::vector<engine::Button*> buttons;
    engine::Node* indicator = nullptr;
};

// Builds the page by hand instead of through the scene, so that every position, anchor and colour
// the tests compare is a known number.
class ReferralTabsTest : public ReferralPageTest {
protected:
    // Wires one root with a toggle, a swipe and two tabs, then runs a frame. Each call makes a
    // separate page, so a test can call it repeatedly in one world.
    Tabs MakeTabs() {
        Tabs tabs;
        world->Build([&] {
            engine::Node* root = world->CreateObject("Page");
            tabs.content = root->CreateChild("PagesContent");
            tabs.indicator = root->CreateChild("Indicator");
            auto& toggle = root->AddComponent<UI_ReferralPageToggleBehaviour>();
            for (int i = 0; i < 2; ++i) {
                engine::Node* pageNode = tabs.content->CreateChild("Page" + std::to_string(i));
                // Page 0 stands at x = 0 and page 1 at 1080, so the content has to move to -1080
                // to bring the second page into view.
                pageNode->Rect().anchoredPosition = {1080.0f * i, 0};
                engine::Node* tab = root->CreateChild("Tab" + std::to_string(i));
                engine::Node* mark = root->CreateChild("Mark" + std::to_string(i));
                // The mark is where the indicator goes for this tab: anchors 0.25 and 0.75,
                // offsets 0 and 10. Both differ between the tabs, so a test can tell that the
                // indicator took over the anchor as well as the offset.
                mark->Rect().anchorMin = mark->Rect().anchorMax = {0.25f + 0.5f * i, 0};
                mark->Rect().anchoredPosition = {10.0f * i, 4};
                ToggleButtonState state;
                state._Button = engine::RefTo(&tab->AddComponent<engine::Button>());
                state._TitleText = engine::RefTo(&tab->AddComponent<engine::Text>());
                state._AnimationTargetRT = mark->SelfRef();
                // One node plays both the page whose place is followed and the page tab, as this
                // small layout has no separate nodes for them.
                state._ActiveStateRT = pageNode->SelfRef();
                state._PageTab = pageNode->SelfRef();
                toggle._states.push_back(state);
                tabs.titles.push_back(state._TitleText.Get());
                tabs.buttons.push_back(state._Button.Get());
            }
            toggle._tabAnimationTarget = tabs.content->SelfRef();
            toggle._indicatorRect = tabs.indicator->SelfRef();
            // Two plainly different colours, so a title's colour alone tells whether its tab is
            // the active one.
            toggle._activeColor = engine::Color::White();
            toggle._inactiveColor = engine::Color::Black();
            auto& swipe = root->AddComponent<UI_ReferralPageSwipeBehaviour>();
            // The swipe turns tabs through the toggle, so both must refer to the same page.
            swipe._toggleBehaviour = engine::RefTo(&toggle);
            tabs.toggle = &toggle;
            tabs.swipe = &swipe;
        });
        world->RunFrame();
        return tabs;
    }
};

TEST_F(ReferralTabsTest, AQuickHorizontalSwipeOfFiftyUnitsTurnsOneTabWithinTheList) {
    Open(ProgrammeOf({}));
    using engine::TouchPhase;
    struct Case {
        const char* what;
        int startTab;
        // The finger goes down at the origin, so this position is also the distance moved.
        engine::Vector2 moved;
        // Seconds between the finger going down and the move: 0.1 counts as quick, 0.4 as too
        // slow.
        double after;
        int tab;
        // The point the next move is measured from, as expected after this one. It tells an
        // ignored move from one that was judged and turned no tab.
        engine::Vector2 reference;
    };
    // 49 units leave the reference at the origin, so a slow start can still add up to a swipe. The
    // 60-unit moves shift the reference to the finger even when they turn nothing, whether too
    // slow, mostly vertical or already at the end of the list. At the ends the tab stays put; it
    // does not wrap round.
    const std::vector<Case> cases = {
        {"leftwards, quick", 0, {-60, 5}, 0.1, 1, {-60, 5}},
        {"49 units", 0, {-49, 0}, 0.1, 0, {0, 0}},
        {"too slow", 0, {-60, 0}, 0.4, 0, {-60, 0}},
        {"leftwards on the last tab", 1, {-60, 0}, 0.1, 1, {-60, 0}},
        {"rightwards on the first tab", 0, {60, 0}, 0.1, 0, {60, 0}},
        {"rightwards on the last tab", 1, {60, 0}, 0.1, 0, {60, 0}},
        {"more vertical", 0, {-40, -60}, 0.1, 0, {-40, -60}},
    };
    // A new page for each case, so neither the tab nor the reference point of one case reaches the
    // next.
    for (const auto& c : cases) {
        Tabs tabs = MakeTabs();
        tabs.toggle->ForceSetState(static_cast<ReferralPageTabType>(c.startTab));
        // The time is handed in rather than read from the world, so the cases are exact: down at
        // 10.0, moved at 10.1 or 10.4.
        tabs.swipe->OnTouch({{0, 0}, TouchPhase::Began}, 10.0);
        tabs.swipe->OnTouch({c.moved, TouchPhase::Moved}, 10.0 + c.after);
        EXPECT_EQ(tabs.toggle->ActiveStateIndex(), std::optional<std::size_t>(c.tab)) << c.what;
        EXPECT_EQ(tabs.swipe->ReferencePosition().x, c.reference.x) << c.what;
        EXPECT_EQ(tabs.swipe->ReferencePosition().y, c.reference.y) << c.what;
    }
}

TEST_F(ReferralTabsTest, TheSwipeReadsTheFirstTouchADragQueuesOneFrameApart) {
    Open(ProgrammeOf({}));
    Tabs tabs = MakeTabs();
    tabs.toggle->ForceSetState(ReferralPageTabType::InviteFriends);
    auto& input = world->GetInput();
    // From 500 to 440 is 60 units leftwards, enough for a swipe. Both touches are queued at once,
    // yet each takes a frame of its own, so the first frame must see only the finger going down.
    input.QueueTouch({{500, 900}, engine::TouchPhase::Began});
    input.QueueTouch({{440, 900}, engine::TouchPhase::Moved});
    world->RunFrame();
    EXPECT_EQ(tabs.toggle->ActiveStateIndex(), std::optional<std::size_t>(0)) << "the finger is only down";
    EXPECT_EQ(input.TouchCount(), 0) << "the touch is gone after its frame";
    // The second frame delivers the move, and that one turns the tab and empties the queue.
    world->RunFrame();
    EXPECT_EQ(tabs.toggle->ActiveStateIndex(), std::optional<std::size_t>(1));
    EXPECT_FALSE(input.HasQueuedTouches());
}

TEST_F(ReferralTabsTest, ATabTapAnimatesColoursContentAndIndicatorOverAQuarterSecond) {
    Open(ProgrammeOf({}));
    Tabs tabs = MakeTabs();
    tabs.toggle->ForceSetState(ReferralPageTabType::InviteFriends);
    // Lets the forced jump come to rest, so that the slide measured below starts from x = 0.
    world->RunFrames(3);
    EXPECT_EQ(tabs.content->Rect().anchoredPosition.x, 0);
    EXPECT_EQ(tabs.titles[0]->color, engine::Color::White());

    // A tap goes through the button and animates, unlike ForceSetState, which jumps.
    tabs.buttons[1]->Invoke();
    world->RunFor(0.1);
    // After 0.1 of 0.25 seconds the content must be strictly between the two places; a jump would
    // already read -1080 here.
    const float midway = tabs.content->Rect().anchoredPosition.x;
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -1080) << "still sliding";
    // 0.3 seconds have passed in all, beyond the quarter second, so the end values can be compared
    // exactly.
    world->RunFor(0.2);
    EXPECT_EQ(tabs.content->Rect().anchoredPosition.x, -1080);
    EXPECT_EQ(tabs.titles[1]->color, engine::Color::White());
    EXPECT_EQ(tabs.titles[0]->color, engine::Color::Black());
    // 0.75 and 10 are the anchor and offset of the second mark, copied by the indicator.
    EXPECT_EQ(tabs.indicator->Rect().anchorMin.x, 0.75f);
    EXPECT_EQ(tabs.indicator->Rect().anchoredPosition.x, 10);

    // A tap on the tab already shown starts nothing.
    tabs.buttons[1]->Invoke();
    // Checked without running a frame, so even a slide that had only just been started would show
    // up.
    EXPECT_FALSE(engine::Tweens::IsTweening(*world, tabs.content));
}

TEST_F(ReferralTabsTest, OpeningThePageOnMyReferralsJumpsThereAndFollowsTheLayoutWithinThirtyFrames) {
    Open(ProgrammeOf({}));
    Tabs tabs = MakeTabs();
    engine::Node* second = tabs.toggle->_states[1]._ActiveStateRT.Get();
    // The page is laid out late: its place moves for a few frames.
    second->Rect().anchoredPosition.x = 0;
    // At this moment the page still reads x = 0, so a single reading would leave the content in
    // the wrong place. The indicator and the title colours do not wait for the layout.
    tabs.toggle->ForceSetState(ReferralPageTabType::MyReferrals);
    EXPECT_EQ(tabs.indicator->Rect().anchorMin.x, 0.75f) << "the indicator jumps at once";
    EXPECT_EQ(tabs.titles[1]->color, engine::Color::White());
    // The page moves once per frame, and the content has to end at minus the last place, -1080,
    // not at one of the steps on the way.
    for (float x : {300.f, 700.f, 1080.f}) {
        second->Rect().anchoredPosition.x = x;
        world->RunFrame();
    }
    // With the page at rest, the following ends by itself: eight frames have run since the jump,
    // well under the limit checked below.
    world->RunFrames(5);
    EXPECT_EQ(tabs.content->Rect().anchoredPosition.x, -1080);
    EXPECT_LT(tabs.toggle->LastSettleFrames(), UI_ReferralPageToggleBehaviour::kMaxSettleFrames);

    // A layout that never holds still is followed for 30 frames, then left.
    tabs.toggle->ForceSetState(ReferralPageTabType::InviteFriends);
    engine::Node* first = tabs.toggle->_states[0]._ActiveStateRT.Get();
    // The page flips between 0 and 1 on every frame, so it never counts as settled. Forty frames
    // outlast the limit of thirty, so the limit is what ends the following.
    for (int frame = 0; frame < 40; ++frame) {
        first->Rect().anchoredPosition.x = static_cast<float>(frame % 2);
        world->RunFrame();
    }
    EXPECT_EQ(tabs.toggle->LastSettleFrames(), UI_ReferralPageToggleBehaviour::kMaxSettleFrames);
}

// Page i stands at i times the width and is as wide as the viewport, so page 1 moves from 1080 to
// 720 when the viewport narrows.
TEST_F(ReferralTabsTest, TheTabListSizesAndPlacesThePagesWhenTheWidthChanges) {
    Open(ProgrammeOf({}));
    ReferralPageTabList* list = nullptr;
    std::vector<engine::Node*> pages;
    engine::Node* viewport = nullptr;
    world->Build([&] {
        viewport = world->CreateObject("Viewport");
        viewport->Rect().sizeDelta = {1080, 1500};
        engine::Node* content = viewport->CreateChild("Content");
        list = &content->AddComponent<ReferralPageTabList>();
        // The list takes its width from the viewport, not from the node it sits on, so changing
        // the viewport is enough to trigger a new layout.
        list->_content = viewport->SelfRef();
        for (int i = 0; i < 2; ++i) {
            engine::Node* node = content->CreateChild("Page");
            auto& tab = node->AddComponent<ReferralPageTab>();
            tab._rect = node->SelfRef();
            list->_tabs.push_back(engine::RefTo(&tab));
            pages.push_back(node);
        }
    });
    world->RunFrame();
    EXPECT_EQ(pages[1]->Rect().anchoredPosition.x, 1080);
    EXPECT_EQ(pages[0]->Rect().sizeDelta.x, 1080);
    // Nothing is called on the list: it has to notice the new width by itself during the next
    // frame.
    viewport->Rect().sizeDelta.x = 720;
    world->RunFrame();
    EXPECT_EQ(list->LastWidth(), 720);
    EXPECT_EQ(pages[1]->Rect().anchoredPosition.x, 720);
    EXPECT_EQ(pages[1]->Rect().sizeDelta.x, 720);
}

TEST_F(ReferralPageTest, ThePageOpenedOnMyReferralsShowsThatTabAtOnce) {
    Open(ProgrammeOf({{3, 4.0}}), 1);
    // Taken after Open, because the states belong to the world that the launch created.
    auto& states = AppUIStates::Of(*world);
    world->Build([&] { ReferralScreens::Build(*world, states); });
    world->RunFrame();
    // The tab travels as the state's data, so the page must choose it while opening, without a
    // tap.
    states.referralPage.Activate(ReferralPageTabType::MyReferrals, false);
    world->RunFor(1);
    ASSERT_EQ(ui->ActiveState(), &states.referralPage);
    auto* content = UIBehaviour::Mapped(&states.referralPage)->GetUIStateData().Content();
    engine::Node* sliding = content->Find("Pages/PagesContent");
    ASSERT_NE(sliding, nullptr);
    // The second page is one screen width to the right, so the content stands one width to the
    // left.
    EXPECT_EQ(sliding->Rect().anchoredPosition.x, -engine::Screen::kDefaultWidth);
    EXPECT_TRUE(Logged("referral_screen_open"));
    // The tab bar's second title is the active one.
    auto* toggle = content->Find("TabBar")->GetComponent<UI_ReferralPageToggleBehaviour>();
    EXPECT_EQ(toggle->ActiveStateIndex(), std::optional<std::size_t>(1));
    EXPECT_EQ(toggle->_states[1]._TitleText->color, toggle->_activeColor);
}

// ---- the friends

// A friend row as the page's: picture with badge, name, joined date, payouts and earnings.
UI_ReferralFriendItem* Row(engine::SceneObject* parent) {
    // Serves as the list's item template: the list calls it with the parent for a row and gets
    // back the wired item. The row belongs to its parent node, not to the caller.
    engine::Node* row = parent->CreateChild("Friend");
    auto& item = row->AddComponent<UI_ReferralFriendItem>();
    engine::Node* picture = row->CreateChild("Picture");
    item._profilePicture = engine::RefTo<engine::Graphic>(&picture->AddComponent<engine::Image>());
    item._profilePictureActiveIcon = picture->CreateChild("Badge")->SelfRef();
    const auto text = [&](const char* name) { return engine::RefTo(&row->CreateChild(name)->AddComponent<engine::Text>()); };
    item._nameText = text("Name");
    item._dateJoinedText = text("Joined");
    item._cashoutText = text("Cashouts");
    item._earningsText = text("Earnings");
    item._cashoutsMissingKey = "referral_friend_cashouts";
    item._dateJoinedKey = "referral_friend_joined";
    // As with the tabs, opposite colours let a test read from the name alone whether the friend
    // counts as active.
    item._nameActiveColor = engine::Color::White();
    item._nameInactiveColor = engine::Color::Black();
    return &item;
}

TEST_F(ReferralPageTest, TheFriendsListShowsEarningFriendsFirstWithTheirEarningsAndTheOthersWithTheirPayouts) {
    // A: 2 payouts; B: 5 and 1.20; C: 3 and 4.00; D: 1 (3 payouts make a friend earn).
    Open(ProgrammeOf({{2, 0.0}, {5, 1.2}, {3, 4.0}, {1, 0.0}}));
    auto& list = Make<UI_ReferralFriendList>([](engine::Node& node, UI_ReferralFriendList& made) {
        // The rows go directly under the list's own node, which has no other children, so a row's
        // sibling index can be compared with its place in the list.
        made.content = &node;
        made._itemTemplate = Row;
    });
    list.Activate();
    const auto& items = list.Items();
    ASSERT_EQ(items.size(), 4u);
    std::vector<int> order;
    // Index is the friend's place in the backend's answer, so the list of indices shows how the
    // rows were reordered.
    for (auto* item : items) order.push_back(item->Data().Index);
    // Friends with enough payouts come first, by earnings: C with 4.00 stands before B with 1.20
    // although B has more payouts. The rest follow by payouts, A with 2 before D with 1.
    EXPECT_THAT(order, ::testing::ElementsAre(2, 1, 0, 3)) << "C, B, A, D";
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->Object().SiblingIndex(), static_cast<int>(i));

    const auto* c = items[0];
    // The name is made from the backend's index plus one, not from the place in the list: index 2
    // is "Friend 3" even on the first row.
    EXPECT_EQ(c->_nameText->text, "Friend 3");
    EXPECT_EQ(c->_earningsText->text, "$4.00");
    EXPECT_TRUE(c->_earningsText->Object().ActiveSelf());
    // A row shows either earnings or payouts, never both; which of the two depends on whether the
    // friend earns yet.
    EXPECT_FALSE(c->_cashoutText->Object().ActiveSelf());
    EXPECT_TRUE(c->_profilePictureActiveIcon->ActiveSelf());
    EXPECT_EQ(c->_profilePicture->color.a, 1.0f);
    EXPECT_EQ(c->_nameText->color, engine::Color::White());
    EXPECT_EQ(c->_dateJoinedText->text, "Joined 03.02.2026");

    const auto* a = items[2];
    EXPECT_EQ(a->_nameText->text, "Friend 1");
    EXPECT_EQ(a->_cashoutText->text, "2/3 cashouts");
    EXPECT_TRUE(a->_cashoutText->Object().ActiveSelf());
    EXPECT_FALSE(a->_earningsText->Object().ActiveSelf());
    EXPECT_FALSE(a->_profilePictureActiveIcon->ActiveSelf());
    // A friend who does not earn yet is shown with a half-transparent picture and no badge.
    EXPECT_EQ(a->_profilePicture->color.a, 0.5f);
    EXPECT_EQ(a->_nameText->color, engine::Color::Black());
    EXPECT_EQ(items[1]->_earningsText->text, "$1.20");

    // A refresh while the page shows rebuilds the list.
    Refresh(ProgrammeOf({{2, 0.0}, {5, 1.2}, {3, 4.0}, {1, 0.0}, {4, 9.5}}));
    // Items() is read again after the refresh: the list was rebuilt, so the rows held above must
    // not be used any more.
    ASSERT_EQ(list.Items().size(), 5u);
    EXPECT_EQ(list.Items()[0]->_nameText->text, "Friend 5");
    EXPECT_EQ(list.Items()[0]->_earningsText->text, "$9.50");
}

TEST_F(ReferralPageTest, EqualFriendsKeepTheBackendsOrder) {
    // Two pairs of equal friends, interleaved: 1 and 3 tie on earnings, 0 and 2 on payouts. Only a
    // stable order gives 1, 3, 0, 2 every time.
    std::vector<ReferralFriendItemData> friends(4);
    const std::vector<std::pair<int, float>> values = {{1, 0}, {3, 2.5f}, {1, 0}, {3, 2.5f}};
    for (int i = 0; i < 4; ++i) {
        friends[i].Index = i;
        friends[i].Cashouts = values[i].first;
        friends[i].Earnings = values[i].second;
    }
    // The second argument is the number of payouts from which a friend earns; here the friends
    // with 3 reach it and those with 1 do not.
    const auto ordered = UI_ReferralFriendList::DisplayOrder(friends, 3);
    std::vector<int> order;
    for (const auto& item : ordered) order.push_back(item.Index);
    EXPECT_THAT(order, ::testing::ElementsAre(1, 3, 0, 2));
    // Order is the place in the shown list, while Index stays the backend's: the last entry has
    // Index 2 and Order 3.
    EXPECT_EQ(ordered[3].Order, 3);
}

// ---- banners

struct BannerViews {
    // A map sorted by banner type, so Shown lists the types in the order of the enum, whatever
    // order they were built in.
    std::map<ReferralBannerType, UI_ReferralBanner*> banners;
    UI_StaticReferralBanner* page = nullptr;
};

class ReferralBannersTest : public ReferralPageTest {
protected:
    BannerViews MakeBanners() {
        BannerViews views;
        for (auto type : {ReferralBannerType::InviteFriends, ReferralBannerType::ReferralJoined,
                          ReferralBannerType::Earnings, ReferralBannerType::WelcomeGift})
            views.banners[type] = &Make<UI_ReferralBanner>([type](engine::Node& node, UI_ReferralBanner& banner) {
                banner._referralBannerType = type;
                // The container is a child, so hiding it leaves the banner's own node active and
                // the banner can be shown again later.
                banner._container = node.CreateChild("Banner")->SelfRef();
            });
        views.page = &Make<UI_StaticReferralBanner>([](engine::Node& node, UI_StaticReferralBanner& banner) {
            banner._maxFriendsContainer = node.CreateChild("Max")->SelfRef();
            banner._nonMaxFriendsContainer = node.CreateChild("NonMax")->SelfRef();
        });
        views.page->Activate();
        return views;
    }
    // The banner types shown.
    static std::vector<ReferralBannerType> Shown(const BannerViews& views) {
        // Reads the containers afresh on each call, so the same views can be asked again after a
        // change.
        std::vector<ReferralBannerType> shown;
        for (const auto& [type, banner] : views.banners)
            if (banner->_container->ActiveSelf()) shown.push_back(type);
        return shown;
    }
    static std::string Static(const BannerViews& views) {
        // Folds the two containers into one word. "both" is kept apart from "max" and "invite", so
        // a page that shows the two at once fails the comparison.
        const bool max = views.page->_maxFriendsContainer->ActiveSelf();
        const bool nonMax = views.page->_nonMaxFriendsContainer->ActiveSelf();
        return max && nonMax ? "both" : max ? "max" : nonMax ? "invite" : "hidden";
    }
};

TEST_F(ReferralBannersTest, EachBannerFollowsTheActiveBannerAndTheUnlockAndTheStaticBannerTheFriendLimit) {
    using B = ReferralBannerType;
    // Invited, before any payout: the gift shows although the feature is locked.
    RouteInvited(200);
    // No payouts keep the feature locked, and the conversion data marks the user as invited.
    Open(ProgrammeOf({}), 0, Invited());
    auto views = MakeBanners();
    EXPECT_THAT(Shown(views), ::testing::ElementsAre(B::WelcomeGift));
    EXPECT_EQ(Static(views), "hidden");

    // Unlocked with room for friends, on a session that may show the invitation.
    Open(ProgrammeOf({}), 1);
    // Rebuilt after every Open, since the earlier views belong to the launch before. The steps of
    // this test build on one another: a joined friend or a rise in commission is news only against
    // the previous launch, so their order matters.
    views = MakeBanners();
    EXPECT_THAT(Shown(views), ::testing::ElementsAre(B::InviteFriends));
    EXPECT_EQ(Static(views), "invite");
    referral->HideActiveBanner();
    // Asked of the same views without rebuilding them, so the change must have reached banners
    // that already exist.
    EXPECT_TRUE(Shown(views).empty()) << "the banners follow every change";

    // The next launch finds one friend more: the joined banner.
    Open(ProgrammeOf({{0, 0.0}}), 1);
    views = MakeBanners();
    // One friend of five leaves room to invite more, yet only the joined banner shows: news takes
    // the place of the invitation.
    EXPECT_THAT(Shown(views), ::testing::ElementsAre(B::ReferralJoined));

    // Then that friend's commission rose by a cent.
    Open(ProgrammeOf({{3, 0.01}}), 1);
    // From 0.00 to 0.01 is the smallest rise there is in whole cents, and it is enough for the
    // earnings banner.
    views = MakeBanners();
    EXPECT_THAT(Shown(views), ::testing::ElementsAre(B::Earnings));

    // The same earnings after a payout was lost (the feature locks again): nothing.
    Open(ProgrammeOf({{3, 0.02}}), 0);
    views = MakeBanners();
    // The commission went up again, from 0.01 to 0.02, so it is the missing payout that keeps
    // every banner away.
    EXPECT_TRUE(Shown(views).empty());
    EXPECT_EQ(Static(views), "hidden");

    // Every friend invited: the page's banner says so.
    Open(ProgrammeOf({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}), 1);
    views = MakeBanners();
    EXPECT_EQ(Static(views), "max");
    const auto shown = Shown(views);
    // Only the invitation is ruled out. The new friends may be news of their own, so another
    // banner is allowed here.
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), B::InviteFriends) == shown.end());
}

TEST_F(ReferralBannersTest, TheOpenPageButtonHidesTheBannerAQuarterSecondLaterEvenWhenItIsGone) {
    Open(ProgrammeOf({}), 1);
    // The button opens the page through the UI system, which needs a screen for that state.
    Screen(page, "ReferralPage");
    // The starting point of the test: without a banner showing, its later absence would prove
    // nothing.
    ASSERT_EQ(referral->GetActiveBanner(), ReferralBannerType::InviteFriends);
    auto& button = Make<UIButton_OpenReferralPage>([this](engine::Node& node, UIButton_OpenReferralPage& made) {
        node.AddComponent<engine::Button>();
        made._uiState = &page;
        made._tab = ReferralPageTabType::MyReferrals;
    });
    button.Object().GetComponent<engine::Button>()->Invoke();
    // The tapped button is gone before the delay is over, as happens when opening a page removes
    // the view below it. The banner must still be hidden, so the wait cannot hang on the button's
    // node.
    world->DestroyImmediate(&button.Object());
    // 0.2 seconds is short of the quarter second, and the 0.1 after it goes past; the two checks
    // hold the delay between them.
    world->RunFor(0.2);
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::InviteFriends);
    world->RunFor(0.1);
    EXPECT_EQ(referral->GetActiveBanner(), ReferralBannerType::None);
    EXPECT_EQ(ui->ActiveState(), &page);
    EXPECT_EQ(page.Data, ReferralPageTabType::MyReferrals);
    EXPECT_TRUE(Logged("referral_screen_open"));
}

// ---- texts

TEST(ReferralTextNumbersTest, PercentagesRoundHalfAwayAndGiftsGroupByBlanksOrCutToThousands) {
    EXPECT_EQ(ReferralTextNumbers::EarningsPercentage(0.1f), "10");
    // 12.5 lies exactly halfway and becomes 13; rounding halves to the even number would give 12.
    EXPECT_EQ(ReferralTextNumbers::EarningsPercentage(0.125f), "13");
    EXPECT_EQ(ReferralTextNumbers::EarningsPercentage(0.0f), "0");
    // A value that is not a number, or is far too large for a percentage, falls back to the
    // default of 10.
    EXPECT_EQ(ReferralTextNumbers::EarningsPercentage(std::numeric_limits<float>::quiet_NaN()), "10");
    EXPECT_EQ(ReferralTextNumbers::EarningsPercentage(1e30f), "10");
    // The coins, the long form and the short form. The short form cuts and does not round: 150500
    // gives "150k", 999 gives "0k". Its thousands are not grouped, so 1234567 gives "1234k".
    const std::vector<std::tuple<std::int64_t, std::string, std::string>> gifts = {
        {200000, "200 000", "200k"}, {150500, "150 500", "150k"}, {1000, "1 000", "1k"},
        {999, "999", "0k"},           {0, "0", "0k"},             {1234567, "1 234 567", "1234k"}};
    for (const auto& [coins, grouped, thousands] : gifts) {
        EXPECT_EQ(ReferralTextNumbers::GiftLong(coins), grouped) << coins;
        EXPECT_EQ(ReferralTextNumbers::GiftShort(coins), thousands) << coins;
    }
}

TEST_F(ReferralPageTest, TheTextsCarryTheProgrammesNumbersOrItsDefaultsAndFollowEachRefresh) {
    json programme = ProgrammeOf({{1, 0.0}});
    // Numbers that differ from the defaults of 10 percent, 3 payouts and 200 000 coins, so a text
    // that ignored the programme would be caught.
    programme["pct_earnings"] = 0.125;
    programme["cashouts_to_unlock_revenues"] = 4;
    programme["coins_gift"] = 150500;
    statusExtra["currency"] = "";
    Open(programme, 1);
    // T appears only in the return type and cannot be deduced, so each call has to name it through
    // `text.template operator()<T>`.
    const auto text = [&]<typename T>(const std::string& key) -> T& {
        auto& made = Make<T>([&](engine::Node&, T& view) { view._localizationKey = key; });
        made.Activate();
        return made;
    };
    // Carries two numbers: 0.125 rounded to 13 percent, and the 4 payouts set above.
    auto& bullets = text.template operator()<UI_ReferralBulletList>("referral_bullets");
    EXPECT_EQ(bullets.Component()->text,
              "Earn 13% of what your friends earn once they have cashed out 4 times");
    auto& gift = text.template operator()<UI_LocalizedTextWithWelcomeGiftAmount>("referral_invite_gift");
    EXPECT_EQ(gift.Component()->text, "Your friends get 150 500 coins when they join");
    auto& giftShort = text.template operator()<UI_LocalizedTextWithWelcomeGiftAmountShort>("referral_section_info");
    EXPECT_EQ(giftShort.Component()->text, "Your friends get a 150k coin gift");
    auto& count = text.template operator()<UI_LocalizedTextWithFriendsCount>("referral_friends_count");
    EXPECT_EQ(count.Component()->text, "Friends invited: 1/5");
    auto& title = text.template operator()<UI_ReferralEarningsTitle>("referral_latest_earnings");
    EXPECT_EQ(title.Component()->text, "New since your last visit: $0.00") << "no currency reads as USD";

    // Built from scratch, so it carries only the percentage over from the first programme; two
    // friends and a commission of 2.50 are what changes.
    json refreshed = ProgrammeOf({{1, 0.0}, {3, 2.5}});
    refreshed["pct_earnings"] = 0.125;
    Refresh(refreshed);
    // The views were made before the refresh and are not activated again, so they must update
    // themselves.
    EXPECT_EQ(count.Component()->text, "Friends invited: 2/5");
    EXPECT_EQ(title.Component()->text, "New since your last visit: $2.50");

    // Without the referral system the defaults apply.
    world->DestroyImmediate(&referral->Object());
    // The parameters are read directly, as they are worked out anew on each call; the text last
    // written still shows the old numbers.
    EXPECT_THAT(bullets.GetParameters(), ::testing::ElementsAre("10", "3"));
    EXPECT_THAT(gift.GetParameters(), ::testing::ElementsAre("200 000"));
    EXPECT_THAT(count.GetParameters(), ::testing::ElementsAre("0", "5"));
}

// ---- the invite link and sharing

TEST_F(ReferralPageTest, TheCopyButtonCopiesTheLinkWithTheCirclesTurningAndTheButtonLockedMeanwhile) {
    Open(ProgrammeOf({}), 1);
    // Told before the tap, so the link request stays open and the waiting state can be looked at.
    kits::Registry::Attribution()->WithholdInviteLinks();
    auto& copy = Make<UI_ButtonCopyReferralCode>([](engine::Node& node, UI_ButtonCopyReferralCode& made) {
        node.AddComponent<engine::Button>();
        made._linkText = engine::RefTo(&node.CreateChild("Link")->AddComponent<engine::Text>());
        made._copyIcon = node.CreateChild("Icon")->SelfRef();
        engine::Node* circles = node.CreateChild("Loading");
        made._circlesLoadingAnimation = engine::RefTo(&circles->AddComponent<CirclesLoadingAnimation>());
        // Hidden from the start, so finding the circles active later shows that the tap turned
        // them on.
        circles->SetActive(false);
    });
    auto* button = copy.Object().GetComponent<engine::Button>();
    // Locks the same button from a node of its own, so the lock has to follow the running link
    // request, not the copy view.
    auto& lock = Make<UI_ReferralLinkInteractableBehaviour>(
        [button](engine::Node&, UI_ReferralLinkInteractableBehaviour& made) { made._button = engine::RefTo(button); });
    lock.Activate();

    button->Invoke();
    world->RunFor(1);
    EXPECT_TRUE(Logged("copy_invite_link_clicked"));
    EXPECT_TRUE(copy._circlesLoadingAnimation->Object().ActiveSelf());
    EXPECT_FALSE(copy._copyIcon->ActiveSelf());
    EXPECT_FALSE(button->interactable);
    // Nothing is copied while the link is awaited, not even the store page as a stopgap.
    EXPECT_EQ(engine::PlatformBridge::Instance().ClipboardText(), "");

    // The kit never answers: after its ten seconds the store page goes on the clipboard.
    world->RunFor(10);
    // Eleven seconds have passed since the tap, so the wait of ten is over and the fallback link
    // has been used.
    const std::string storePage = TR_AppsFlyerSystem::StorePageLink("com.trelvik.app");
    EXPECT_EQ(engine::PlatformBridge::Instance().ClipboardText(), storePage);
    EXPECT_FALSE(copy._circlesLoadingAnimation->Object().ActiveSelf());
    EXPECT_TRUE(copy._copyIcon->ActiveSelf());
    EXPECT_TRUE(button->interactable);
}

TEST_F(ReferralPageTest, TheTellAFriendActionOpensThePageForAUserWhoMayInviteAndSharesOtherwise) {
    Open(ProgrammeOf({}), 1);
    Screen(page, "ReferralPage");
    // Builds and activates a new popup on each call. The tip and the action depend on the user's
    // state, so it has to be called after the Open it is meant for.
    const auto popup = [&] {
        auto& made = Make<UI_ReferralTellAFriendPopup>([this](engine::Node& node, UI_ReferralTellAFriendPopup& view) {
            // The first text is used with earnings to tell of, the second without; the cases below
            // show where the change falls.
            view._shareText1 = "referral_share_earned";
            view._shareText2 = "referral_share_invite";
            view._referralState = &page;
            view._actionButton = engine::RefTo(&node.CreateChild("Action")->AddComponent<engine::Button>());
            view._referralTipObject = node.CreateChild("Tip")->SelfRef();
        });
        made.Activate();
        return &made;
    };
    auto* canInvite = popup();
    EXPECT_TRUE(canInvite->_referralTipObject->ActiveSelf());
    canInvite->_actionButton->Invoke();
    world->RunFor(0.5);
    EXPECT_EQ(ui->ActiveState(), &page);
    // The action opens the page on the tab for inviting, and the page takes the place of a share:
    // the share sheet stays empty.
    EXPECT_EQ(page.Data, ReferralPageTabType::InviteFriends);
    EXPECT_TRUE(Shares().empty());

    // Every friend invited: the action shares the store link, with the
    // earnings from 1.00 in whole cents.
    struct Case {
        double cashout;
        std::string message;
    };
    // 0.99 and 1.0 lie on either side of the boundary, which itself counts as earned. 12.5 shows
    // that two decimals are written out.
    const std::vector<Case> cases = {
        {0.99, "Earn rewards by playing games with Trelvik! Join me: "},
        {1.0, "I have already earned $1.00 with Trelvik! Join me: "},
        {12.5, "I have already earned $12.50 with Trelvik! Join me: "},
    };
    for (const auto& c : cases) {
        // Set before Open, because the launch is what fetches the balance.
        balanceExtra["cashout"] = c.cashout;
        Open(ProgrammeOf({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}), 1);
        auto* atMax = popup();
        EXPECT_FALSE(atMax->_referralTipObject->ActiveSelf());
        atMax->_actionButton->Invoke();
        world->RunFor(0.5);
        const auto shares = Shares();
        // Asserted rather than expected, since the lines below read the first entry.
        ASSERT_EQ(shares.size(), 1u) << c.cashout;
        EXPECT_EQ(shares[0].text, c.message + kStoreLink) << c.cashout;
        EXPECT_EQ(shares[0].chooserTitle, std::optional<std::string>("Select App To Share With"));
        EXPECT_TRUE(Logged("notification_popup"));
        // Deactivated, the popup no longer acts.
        atMax->Deactivate();
        // The button still exists and can be tapped; the count must stay at one because the popup
        // has let go of it.
        atMax->_actionButton->Invoke();
        world->RunFor(0.5);
        EXPECT_EQ(Shares().size(), 1u);
    }
}

TEST_F(ReferralPageTest, TheInviteButtonSharesTheInviteLinkOnceTheKitGivesIt) {
    Open(ProgrammeOf({}), 1);
    auto& invite = Make<UIButton_Invite>([](engine::Node& node, UIButton_Invite& made) {
        node.AddComponent<engine::Button>();
        made._textObject = node.CreateChild("Label")->SelfRef();
        engine::Node* circles = node.CreateChild("Loading");
        made._circlesLoadingAnimation = engine::RefTo(&circles->AddComponent<CirclesLoadingAnimation>());
        circles->SetActive(false);
        made._shareText1 = "referral_share_earned";
        made._shareText2 = "referral_share_invite";
    });
    invite.Object().GetComponent<engine::Button>()->Invoke();
    world->RunFor(1);
    const auto shares = Shares();
    ASSERT_EQ(shares.size(), 1u);
    // Only the beginning of the link is compared, as the query behind it is the kit's affair.
    const std::string prefix = "Earn rewards by playing games with Trelvik! Join me: https://trelvik.onelink.me/invite?";
    // `rfind` with position 0 looks at the start only, so it returns 0 exactly when the text
    // begins with the prefix.
    EXPECT_EQ(shares[0].text.rfind(prefix, 0), 0u) << shares[0].text;
    // The label is back and the circles are hidden once the link has been shared.
    EXPECT_TRUE(invite._textObject->ActiveSelf());
    EXPECT_FALSE(invite._circlesLoadingAnimation->Object().ActiveSelf());
}

// ---- the scene's popup content

TEST_F(ReferralPageTest, TheTellAFriendContentOpensThePageForAUserWhoMayInviteAndSharesForOneAtTheLimit) {
    // Both outcomes run through the same steps, each with a launch of its own; only the number of
    // friends differs, none or the full five.
    for (const bool atLimit : {false, true}) {
        Open(atLimit ? ProgrammeOf({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}) : ProgrammeOf({}), 1);
        // Fetched inside the loop, since each launch has its own states; the popup's state is the
        // fixture's and serves both rounds.
        auto& states = AppUIStates::Of(*world);
        Screen(states.referralPage, "ReferralPage");
        engine::Node* content = Screen(tellAFriend, "TellAFriendPopup");
        // The content comes from the scene's own builder, so the test finds the tip and the button
        // by the names that builder gives them.
        world->Build([&] { ReferralScreens::TellAFriendContent(*content, states); });
        tellAFriend.Activate(false);
        world->RunFor(1);
        ASSERT_EQ(ui->ActiveState(), &tellAFriend);
        EXPECT_EQ(content->Find("ReferralTip")->ActiveSelf(), !atLimit) << atLimit;
        content->Find("TellAFriendButton")->GetComponent<engine::Button>()->Invoke();
        world->RunFor(1);
        if (atLimit) {
            ASSERT_EQ(Shares().size(), 1u);
            EXPECT_EQ(Shares()[0].text, std::string("Earn rewards by playing games with Trelvik! Join me: ") + kStoreLink);
            // At the limit the action must share and nothing more, so opening the page as well
            // would fail here.
            EXPECT_NE(ui->ActiveState(), &states.referralPage);
        } else {
            EXPECT_TRUE(Shares().empty());
            EXPECT_EQ(ui->ActiveState(), &states.referralPage);
        }
    }
}

}  // namespace
}  // namespace trelvik::testing
