/*
 * Exercises small helpers that sit directly on the engine: rectangle height, image alpha, subtree
 * listing and destruction, clipboard and device identifiers, and time sources. Scene tests build
 * objects in a world of their own. Platform tests script a simulated phone through one shared
 * bridge, including injected failures, and compare which helpers pass an error on and which
 * swallow it. Time tests replace process-wide sources and must remove them again, or later tests
 * would read the wrong clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/core/storage/StoredItems.h"
#include "app/core/utils/ClipboardUtility.h"
#include "app/core/utils/CooldownUtility.h"
#include "app/core/utils/EngineTimeSources.h"
#include "app/core/utils/IDFAUtility.h"
#include "app/core/utils/IDFVUtility.h"
#include "app/core/utils/ImageExtensions.h"
#include "app/core/utils/RectTransformExtensions2.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"
#include "app/core/utils/TransformExtensions.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

namespace trelvik {
namespace {

using engine::PlatformBridge;
using engine::SceneObject;

// ---- rectangle and image helpers ------------------------------------------------

TEST(RectAndImageExtensionsTest, HeightIsTheRectanglesOwnAndAlphaKeepsTheColour) {
    engine::World world;
    auto* parent = world.CreateObject("parent");
    parent->Rect().sizeDelta = {300, 400};
    auto* child = parent->CreateChild("child");
    // Stretched over its parent's height less 50, and scaled: the scale is
    // not part of its rectangle.
    child->Rect().anchorMin = {0, 0};
    child->Rect().anchorMax = {1, 1};
    // The anchors span the parent's full 400, and the delta takes 50 away, which leaves 350.
    // Counting the scale of 2 would give 700.
    child->Rect().sizeDelta = {0, -50};
    child->Rect().localScale = {2, 2};
    EXPECT_FLOAT_EQ(RectTransformExtensions2::GetHeight(*parent), 400);
    EXPECT_FLOAT_EQ(RectTransformExtensions2::GetHeight(*child), 350);

    auto& image = child->AddComponent<engine::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    ImageExtensions::SetAlpha(image, 0.25f);
    // Exact float comparison works here because the colour channels must be left untouched and the
    // alpha stored as given.
    EXPECT_EQ(image.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

// ---- subtree operations ---------------------------------------------------------

class TransformExtensionsTest : public ::testing::Test {
protected:
    // Builds root with children a and b, where a holds a1 and a2, and a1 holds a1x. The order of
    // creation is the order of siblings that the listing test expects.
    TransformExtensionsTest() {
        root = world.CreateObject("root");
        a = root->CreateChild("a");
        a1 = a->CreateChild("a1");
        a1x = a1->CreateChild("a1x");
        a2 = a->CreateChild("a2");
        b = root->CreateChild("b");
    }
    engine::World world;
    // Plain pointers to objects created by the world above; the tests never delete them.
    SceneObject *root, *a, *a1, *a1x, *a2, *b;
};

TEST_F(TransformExtensionsTest, GetAllChildrenIsDepthFirstEachChildBeforeItsChildren) {
    // The object asked about is not part of its own list. a1x comes before a2 because a branch is
    // finished before its next sibling starts.
    EXPECT_EQ(TransformExtensions::GetAllChildren(*root), (std::vector<SceneObject*>{a, a1, a1x, a2, b}));
    std::vector<SceneObject*> list{root};
    TransformExtensions::GetAllChildren(*a, list);
    EXPECT_EQ(list, (std::vector<SceneObject*>{root, a1, a1x, a2})) << "appended to the given list";
    EXPECT_TRUE(TransformExtensions::GetAllChildren(*b).empty());
}

// Destruction has two stages: the whole subtree is marked at once, down to a1x, while the objects
// stay attached until the frame ends. After that frame, the fixture's pointers to them must no
// longer be used.
TEST_F(TransformExtensionsTest, DestroyChildrenDefersToTheEndOfTheFrameAndKeepsTheParent) {
    TransformExtensions::DestroyChildren(*root);
    EXPECT_EQ(root->Children().size(), 2u) << "nothing goes at once";
    EXPECT_TRUE(a1x->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_FALSE(root->IsDestroyed());
    // A reference that can be tested for life, so the check after the frame does not rely on a
    // plain pointer. The ASSERT stops the test before root is touched if it is gone.
    auto rootRef = root->SelfRef();
    world.RunFrame();
    ASSERT_TRUE(rootRef);
    EXPECT_TRUE(root->Children().empty());
}

// ---- the phone --------------------------------------------------------------------

class PlatformUtilities : public ::testing::Test {
protected:
    // The bridge is a single shared instance. Resetting it before a test drops what others left,
    // and resetting it afterwards keeps injected failures from spreading.
    void SetUp() override { PlatformBridge::Instance().Reset(); }
    void TearDown() override { PlatformBridge::Instance().Reset(); }
};

TEST_F(PlatformUtilities, TheClipboardGetsAPlainTextClipLabelledLabel) {
    ClipboardUtility::SetTextClipboard("USER-1234");
    EXPECT_EQ(PlatformBridge::Instance().ClipboardText(), "USER-1234");
    EXPECT_EQ(PlatformBridge::Instance().ClipboardLabel(), "label");

    PlatformBridge::Instance().SetFailure(PlatformBridge::Service::Clipboard, "no clipboard service");
    EXPECT_THROW(ClipboardUtility::SetTextClipboard("other"), engine::PlatformError);
    // The failed call must leave the earlier clip in place.
    EXPECT_EQ(PlatformBridge::Instance().ClipboardText(), "USER-1234");
}

TEST_F(PlatformUtilities, TheAdvertisingIdTurnsPlatformErrorsIntoAnEmptyText) {
    PlatformBridge::Instance().SetAdvertisingId("ad-id-1");
    EXPECT_EQ(IDFAUtility::GetIDFA(), "ad-id-1");
    PlatformBridge::Instance().SetFailure(PlatformBridge::Service::AdvertisingId, "play services missing");
    EXPECT_EQ(IDFAUtility::GetIDFA(), "");
    // An empty optional lifts the failure. The identifier returns, so neither the failure nor the
    // empty text is remembered by the helper.
    PlatformBridge::Instance().SetFailure(PlatformBridge::Service::AdvertisingId, std::nullopt);
    EXPECT_EQ(IDFAUtility::GetIDFA(), "ad-id-1");
}

// Unlike the advertising identifier, a failure here is thrown, so callers have to handle it
// themselves.
TEST_F(PlatformUtilities, TheDeviceIdLetsPlatformErrorsReachTheCaller) {
    PlatformBridge::Instance().SetDeviceId("android-id-9");
    EXPECT_EQ(IDFVUtility::GetIDFV(), "android-id-9");
    PlatformBridge::Instance().SetFailure(PlatformBridge::Service::DeviceId, "no content resolver");
    EXPECT_THROW(IDFVUtility::GetIDFV(), engine::PlatformError);
}

TEST_F(PlatformUtilities, TheBridgeAnswersWhatTheRunnerSets) {
    auto& bridge = PlatformBridge::Instance();
    EXPECT_FALSE(bridge.GetAdvertisingId().empty()) << "a simulated phone has identifiers";
    EXPECT_FALSE(bridge.GetDeviceId().empty());
    bridge.InstallApp("com.example.game");
    // Installing the same package twice must keep a single entry, so one uninstall is enough to
    // remove it.
    bridge.InstallApp("com.example.game");
    EXPECT_TRUE(bridge.IsAppInstalled("com.example.game"));
    EXPECT_EQ(bridge.InstalledApps().size(), 1u);
    bridge.UninstallApp("com.example.game");
    EXPECT_FALSE(bridge.IsAppInstalled("com.example.game"));
    engine::DeviceData data;
    data.simOperatorName = "Carrier";
    bridge.SetDeviceData(data);
    EXPECT_EQ(bridge.GetDeviceData().simOperatorName, "Carrier");
}

// ---- time ---------------------------------------------------------------------------

TEST(CooldownMarkShown, StoresTodaysUtcMidnightAndCountsTheShowing) {
    // Fixes the server time at 15:00 so that the stored value can be seen to drop to 00:00 of the
    // same UTC day. The source is process-wide and is cleared at the end of the test.
    TimeUtility::SetServerTimeSource([] { return TimeStamp::ParseUtc("2026-01-10T15:00:00Z"); });
    StoredLong lastShown("lastShown");
    StoredInt showCount("showCount");
    showCount.SetValue(2);

    CooldownUtility::MarkShown(lastShown, showCount);
    EXPECT_EQ(lastShown.Value(), TimeStamp::ToTicks(TimeStamp::ParseUtc("2026-01-10T00:00:00Z")));
    EXPECT_EQ(showCount.Value(), 3);
    // The count is now 3 while the table has a single entry, so the lookup must cope with a count
    // beyond its end. On the day of the showing the answer is still no.
    const int cooldowns[] = {1};
    EXPECT_FALSE(CooldownUtility::ShouldShow(lastShown.Value(), showCount.Value(), cooldowns));
    TimeUtility::SetServerTimeSource({});
}

TEST(EngineTimeSources, TheDeviceTimeFollowsTheWorldsClock) {
    const auto start = TimeStamp::ParseUtc("2026-05-01T12:00:00Z");
    // Installed before any world exists, so the source has to find the living world at the time of
    // each call. The inner scope then destroys that world to reach the fallback.
    InstallEngineTimeSources();
    {
        engine::WorldOptions options;
        options.utcStart = start;
        engine::World world(options);
        EXPECT_EQ(TimeUtility::DeviceUtcNow(), start);
        world.RunFor(10);
        // Rounded to whole seconds because ten seconds of added frame steps need not total exactly
        // ten.
        EXPECT_EQ(std::chrono::round<std::chrono::seconds>(TimeUtility::DeviceUtcNow() - start).count(), 10);
        EXPECT_EQ(TimeUtility::GetServerTime(), TimeUtility::DeviceUtcNow())
            << "until the backend installs its own";
    }
    // With no world alive, the system clock.
    auto now = std::chrono::system_clock::now();
    // The two clock readings happen at slightly different moments, so a few seconds of slack are
    // allowed.
    EXPECT_LT(std::chrono::abs(TimeUtility::DeviceUtcNow() - now), std::chrono::seconds(5));
    UninstallEngineTimeSources();
}

}  // namespace
}  // namespace trelvik
