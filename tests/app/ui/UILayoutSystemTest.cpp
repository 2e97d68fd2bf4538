/*
 * Checks that UILayoutSystem leaves the wanted variant of each screen layout in the world, working
 * over several frames, and that the states can still be opened afterwards. Layout builds the
 * templates, MakeSystem wires the system and the voucher setting that picks the cashout variant,
 * and the parameterized test counts frames until the system is ready. Layouts already present have
 * to be instantiated before Initialize(), since they are what the system finds, keeps or replaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/ui/UILayoutSystem.h"
#include "tests/app/ui/UITestSupport.h"

namespace trelvik::testing {
namespace {

// Which cashout variant stands in the world before the system runs.
enum class Present { None, Old, New };

struct LayoutCase {
    const char* name;
    bool voucherPayoutEnabled;
    Present present;
    const char* expected;
    bool keepsTheObject;
    // Exact number of frames from Initialize() until the system reports ready.
    int frames;
};

class LayoutSwap : public UIFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    UIState cashout{"Cashout"};
    UIState profile{"Profile"};

    // A screen layout drawing the state, with a text naming its variant.
    engine::Template Layout(UIStateBase& state, const std::string& name) {
        // The template runs after Layout has returned, so the name is captured by copy. The state
        // is captured by reference and must outlive the template.
        return [&state, name](engine::Node* parent) {
            engine::Node* root =
                parent ? parent->CreateChild(name) : engine::World::Current()->CreateObject(name);
            auto& canvas = root->AddComponent<engine::Canvas>();
            canvas.sortingOrder = 10;
            engine::Node* content = root->CreateChild("Content");
            content->Rect().anchorMin = {0, 0};
            // Anchors from 0 to 1 with no extra size stretch the content over its whole parent.
            content->Rect().anchorMax = {1, 1};
            content->Rect().sizeDelta = {0, 0};
            content->CreateChild("Variant")->AddComponent<engine::Text>().text = name;
            auto& behaviour = root->AddComponent<UIBehaviour>();
            behaviour._activeState = &state;
            behaviour._uiStateData = UIStateData(content, &canvas);
            return root;
        };
    }

    UILayoutSystem* MakeSystem(bool newLayoutsActive, bool voucherPayoutEnabled) {
        UILayoutSystem* system = nullptr;
        world->Build([&] {
            engine::Node* node = world->CreateObject("Systems");
            node->AddComponent<TR_RemoteConfigSystem>();
            system = &node->AddComponent<UILayoutSystem>();
            system->_isNewLayoutActive = newLayoutsActive;
            system->_layouts = {
                {{"CashoutOld", Layout(cashout, "CashoutOld")}, {"CashoutNew", Layout(cashout, "CashoutNew")}},
                // No new variant: with the new layouts wanted it is skipped
                // without a frame; with the old ones it is found in place.
                {{"ProfileOld", Layout(profile, "ProfileOld")}, {}},
            };
        });
        VoucherPayoutData voucherPayout;
        voucherPayout.enabled = voucherPayoutEnabled;
        // Instance() is available only once the build above has created the config system, and the
        // value must be set before a test calls Initialize().
        TR_RemoteConfigSystem::Instance()->voucher_payout.value = voucherPayout;
        return system;
    }

    std::vector<engine::Node*> Named(const std::string& name) const {
        std::vector<engine::Node*> found;
        // Looks at root objects only and skips destroyed ones, so a replaced layout that is still
        // listed is not counted.
        for (auto* root : world->RootObjects())
            if (root->Name() == name && !root->IsDestroyed()) found.push_back(root);
        return found;
    }

    void TearDown() override { UIFixture::TearDown(); }
};

TEST_F(LayoutSwap, WithoutNewLayoutsTheSystemIsReadyAtOnce) {
    auto* system = MakeSystem(false, true);
    const auto frame = world->FrameCount();
    system->Initialize();
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_EQ(world->FrameCount(), frame);
}

TEST_P(LayoutSwap, EachLayoutBecomesTheWantedVariantOneFrameAtATimeAndEveryStateStaysOpenable) {
    const auto& expected = GetParam();
    AddAll();
    engine::Node* before = nullptr;
    if (expected.present == Present::Old) before = engine::Instantiate(*world, Layout(cashout, "CashoutOld"));
    if (expected.present == Present::New) before = engine::Instantiate(*world, Layout(cashout, "CashoutNew"));
    engine::Node* profileBefore = engine::Instantiate(*world, Layout(profile, "ProfileOld"));
    // The id is kept because the node itself may be destroyed by the swap; 0 means there was none.
    const auto beforeId = before ? before->Id() : 0;
    auto* system = MakeSystem(true, expected.voucherPayoutEnabled);

    system->Initialize();
    int frames = 0;
    // The limit of 20 turns a system that does not finish into a failed assertion instead of an
    // endless loop.
    while (!system->IsInitialized() && frames < 20) {
        world->RunFrame();
        ++frames;
    }
    ASSERT_TRUE(system->IsInitialized());
    EXPECT_EQ(frames, expected.frames);

    auto wanted = Named(expected.expected);
    ASSERT_EQ(wanted.size(), 1u);
    EXPECT_EQ(Named(expected.voucherPayoutEnabled ? "CashoutOld" : "CashoutNew").size(), 0u);
    EXPECT_EQ(wanted[0]->Id() == beforeId, expected.keepsTheObject);
    EXPECT_EQ(Named("ProfileOld"), std::vector<engine::Node*>{profileBefore});

    ASSERT_NE(UIBehaviour::Mapped(&cashout), nullptr);
    // The map must lead to the layout that remains; an entry left over from the replaced one would
    // make the state impossible to open.
    EXPECT_EQ(&UIBehaviour::Mapped(&cashout)->Object(), wanted[0]);
    for (UIStateBase* state : std::vector<UIStateBase*>{&a, &cashout, &p1, &b, &profile, &c}) {
        ASSERT_NE(UIBehaviour::Mapped(state), nullptr) << state->Name();
        state->Activate(false);
        Settle();
        EXPECT_TRUE(Shown(*state)) << state->Name();
        EXPECT_EQ(ui->ActiveState(), state);
    }
    world.reset();
}

// Voucher payouts on means the new variant is wanted. Replacing takes a frame more than keeping: 3
// against 2. With the old variant wanted, the profile layout found in place adds a frame, so that
// replacement takes 4, and making a missing layout, with nothing to remove, takes 3.
INSTANTIATE_TEST_SUITE_P(
    UILayoutSystem, LayoutSwap,
    ::testing::Values(LayoutCase{"OldReplacedByNew", true, Present::Old, "CashoutNew", false, 3},
                      LayoutCase{"NewKept", true, Present::New, "CashoutNew", true, 2},
                      LayoutCase{"NewReplacedByOld", false, Present::New, "CashoutOld", false, 4},
                      LayoutCase{"OldMadeWhenMissing", false, Present::None, "CashoutOld", false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvik::testing
