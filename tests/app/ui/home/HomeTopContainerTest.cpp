/*
 * Checks which top bar the home screen's container creates and how the container holds its place
 * while the content around it scrolls. The fixture puts remote config and banner components into
 * the world, then builds a scroll view inside screen A with the container in its content. Tests
 * set the config before opening the screen, because the bar is chosen then and kept. The pinning
 * tests move the scroll view and read the container's position straight away, without running a
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/records/remoteconfig/VoucherPayoutData.h"
#include "app/ui/banners/BannersSystem.h"
#include "app/ui/home/UI_HomeTopContainerView.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

using Kind = UI_HomeTopContainerView::TopBarKind;

// Banners whose visibility the test sets.
class TestBanners : public BannersSystem {
public:
    bool visible = false;
    bool BannerIsVisible() const override { return visible; }
};

// Screen A holds a scroll view whose tall content holds the top container,
// as the home screen does; the container counts the bars it makes.
class HomeTopContainer : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        world->Build([&] {
            engine::Node* systems = world->CreateObject("Systems");
            config = &systems->AddComponent<TR_RemoteConfigSystem>();
            banners = &systems->AddComponent<TestBanners>();
        });
        AddState(a, 10, [&](engine::Node& content) {
            engine::Node* view = content.CreateChild("Scroll");
            view->Rect().anchorMin = {0, 0};
            view->Rect().anchorMax = {1, 1};
            view->Rect().sizeDelta = {0, 0};
            scroll = &view->AddComponent<engine::ScrollRect>();
            // Without inertia the content stays exactly where ScrollBy puts it.
            scroll->inertia = false;
            scrolled = view->CreateChild("Scrolled");
            auto& rect = scrolled->Rect();
            // Anchors and pivot sit at the top edge, so the upper offset equals the distance
            // scrolled: 0 at the top, 200 after scrolling by 200.
            rect.anchorMin = {0, 1};
            rect.anchorMax = {1, 1};
            rect.pivot = {0.5f, 1};
            rect.sizeDelta = {0, 6000};
            scroll->SetContent(scrolled);
            engine::Node* holder = scrolled->CreateChild("TopContainer");
            holder->Rect().anchorMin = {0, 1};
            holder->Rect().anchorMax = {1, 1};
            holder->Rect().pivot = {0.5f, 1};
            holder->Rect().sizeDelta = {0, 400};
            container = &holder->AddComponent<UI_HomeTopContainerView>();
            container->_classicTopBar = Bar("Classic");
            container->_upgradedTopBar = Bar("Upgraded");
            container->_vouchersTopBar = Bar("Vouchers");
            container->_scrolledContent = scrolled->SelfRef();
            container->_scrollRect = engine::RefTo(scroll);
        });
        AddState(b, 10);
    }

    // The returned function runs later, when the container makes its bar, so it holds its own copy
    // of the name. Each run raises the counter, which exposes a second bar.
    engine::Template Bar(std::string name) {
        return [this, name](engine::Node* parent) {
            ++made;
            return parent->CreateChild(name);
        };
    }

    void Configure(bool voucherPayoutEnabled, bool upgrade) {
        VoucherPayoutData vouchers;
        vouchers.enabled = voucherPayoutEnabled;
        config->voucher_payout.value = vouchers;
        config->top_bar_ui_upgrade.value = upgrade;
    }

    // The position is relative to the scrolled content, not the screen. A container that stands
    // still on screen therefore shows a falling value here.
    float ContainerY() const { return engine::RectUtility::LocalPosition(container->Object()).y; }

    TR_RemoteConfigSystem* config = nullptr;
    TestBanners* banners = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Node* scrolled = nullptr;
    UI_HomeTopContainerView* container = nullptr;
    int made = 0;
};

struct ChoiceCase {
    bool voucherPayoutEnabled;
    bool upgrade;
    Kind expected;
    const char* name;
};

TEST_F(HomeTopContainer, VoucherPayoutWinsOverTheUpgradeAndTheChoiceIsMadeOnce) {
    for (const ChoiceCase& row : {ChoiceCase{true, true, Kind::Vouchers, "Vouchers"},
                                  ChoiceCase{true, false, Kind::Vouchers, "Vouchers"},
                                  ChoiceCase{false, true, Kind::Upgraded, "Upgraded"},
                                  ChoiceCase{false, false, Kind::Classic, "Classic"}}) {
        Configure(row.voucherPayoutEnabled, row.upgrade);
        EXPECT_EQ(UI_HomeTopContainerView::ChosenTopBar(), row.expected) << row.name;
    }

    // Only the upgrade is on when the screen first opens, so the bar made is the upgraded one.
    Configure(false, true);
    a.Activate(false);
    Settle();
    ASSERT_NE(container->InstantiatedTopContainer(), nullptr);
    EXPECT_EQ(container->InstantiatedTopContainer()->Name(), "Upgraded");
    EXPECT_EQ(container->InstantiatedTopContainer()->Parent(), &container->Object());

    // This setting would now choose the vouchers bar. If the container chose again on reopening,
    // both the counter and the kind would change.
    Configure(true, false);
    b.Activate(false);
    Settle();
    a.Activate(false);
    Settle();
    EXPECT_EQ(made, 1) << "opening the screen again makes no second bar";
    EXPECT_EQ(container->MadeTopBar(), Kind::Upgraded);
}

// Without a banner the expected position is minus the offset, so 200 gives -200. With a banner the
// first 130 units pass uncorrected: 100 and 130 give 0, and 200 gives 130 - 200 = -70.
struct PinCase {
    bool bannerVisible;
    float contentOffset;
    float expectedY;
};

TEST_F(HomeTopContainer, TheContainerCancelsTheScrollingAndABannerLetsItMoveUp130First) {
    const PinCase rows[] = {{true, 100, 0}, {true, 200, -70}, {false, 200, -200}, {false, 50, -50}, {true, 130, 0}};
    for (const PinCase& row : rows)
        EXPECT_FLOAT_EQ(UI_HomeTopContainerView::PinnedY(row.contentOffset, row.bannerVisible), row.expectedY)
            << row.bannerVisible << " " << row.contentOffset;

    a.Activate(false);
    Settle();
    for (const PinCase& row : rows) {
        // Set before scrolling, because the container works out its position during the scroll
        // calls and no frame follows before the check.
        banners->visible = row.bannerVisible;
        // Far more than the content can move, so it stops at the top. The next ScrollBy then
        // starts from 0 and its amount is the offset itself.
        scroll->ScrollBy({0, -10000});
        scroll->ScrollBy({0, row.contentOffset});
        ASSERT_FLOAT_EQ(engine::RectUtility::OffsetMax(*scrolled).y, row.contentOffset);
        EXPECT_FLOAT_EQ(ContainerY(), row.expectedY) << row.bannerVisible << " " << row.contentOffset;
    }
}

TEST_F(HomeTopContainer, ADisabledContainerStopsFollowingTheScrollView) {
    a.Activate(false);
    Settle();
    container->SetEnabled(false);
    scroll->ScrollBy({0, 300});
    EXPECT_FLOAT_EQ(ContainerY(), 0);
    container->SetEnabled(true);
    scroll->ScrollBy({0, 100});
    // The position follows the total offset, 300 + 100, including the part scrolled while the
    // container was disabled. Counting only the movement since enabling would give -100.
    EXPECT_FLOAT_EQ(ContainerY(), -400);
}

}  // namespace
}  // namespace trelvik::testing
