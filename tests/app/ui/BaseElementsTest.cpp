/*
 * Tests the small building blocks that screens are made of: buttons that open states or log
 * events, a progress bar, texts that refresh on opening, cached component lookups and a shared
 * object reference. The fixture opens state A and gives each button made by its helper a row of
 * its own there. A tap goes through the event system, while a state listener notes which sounds
 * had been requested by then. Logged events and consent prompts are caught by callbacks set in
 * SetUp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/backend/UserIdentificationSystem.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/ObjectReference.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TextAnimationExtensions.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/elements/ComponentGetter.h"
#include "app/ui/elements/ProgressBarElement.h"
#include "app/ui/elements/SceneObjectTargetReferenceSetter.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UIButton_ConsentDependentOpenState.h"
#include "app/ui/elements/UIButton_LogEvent.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "app/ui/elements/UI_SimpleDisplayTrelvikUserId.h"
#include "app/ui/widgets/UIButton_OpenByPlatform.h"
#include "app/ui/widgets/UI_AnalyticsEventButton.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "tests/app/ui/ScreensTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

class BaseElementsTest : public ConsentScreensFixture {
protected:
    void AddSystems() override {
        ids = &world->CreateObject("UserIdentificationSystem")->AddComponent<UserIdentificationSystem>();
    }
    void SetUp() override {
        // The lines below use systems of the base fixture, so its SetUp has to run first.
        ConsentScreensFixture::SetUp();
        // No consent screen is opened here; the callback just counts how often one was asked for.
        consent->SetScreens({}, [this](ConsentManagementSystem&) { ++confirmations; });
        recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters&) { events.push_back(name); });
        AddAll();
        a.Activate(false);
        Settle();
    }
    void TearDown() override {
        // Unsubscribed before the base teardown, so nothing logged during it reaches the list.
        recording.Reset();
        ConsentScreensFixture::TearDown();
    }

    // A button of type T on a new node of A's content, set up by `wire`.
    template <typename T>
    T& AddButton(const std::string& name, const std::function<void(T&)>& wire = {}) {
        // The component belongs to the world; the caller gets a reference only. The image gives a
        // tap something to hit, and the engine button is added before T, which listens to it. An
        // empty wire is skipped.
        T* made = nullptr;
        world->Build([&] {
            engine::Node* node = ContentOf(a)->CreateChild(name);
            // At 100 high and 150 apart, rows leave gaps of 50: the first three are centred at
            // 300, 450 and 600.
            node->Rect().sizeDelta = {200, 100};
            // One row each, clear of the others and of A's own button.
            node->Rect().anchoredPosition = {0, 300.f + 150.f * static_cast<float>(buttons++)};
            node->AddComponent<engine::Image>();
            node->AddComponent<engine::Button>();
            made = &node->AddComponent<T>();
            if (wire) wire(*made);
        });
        return *made;
    }

    // Taps the button; returns the sound requests made before the state
    // changed and the state active after the tap.
    struct Click {
        // Stays empty if the tap changes no state, because only the state listener fills it.
        std::vector<std::string> soundsBeforeAction;
        UIStateBase* activeAfter = nullptr;
    };
    Click TapButton(engine::Component& button) {
        Click click;
        // Copies the requests at the moment of the change, so a sound asked for only afterwards is
        // missing from that copy. The subscription ends with this call, as its callback refers to
        // the local click.
        auto watching = ui->OnStateChange.SubscribeScoped([&](UIStateBase*, bool, UIStateBase*) {
            for (const auto& requested : audio->RequestedClips()) click.soundsBeforeAction.push_back(requested.id);
        });
        engine::EventSystem::Current(*world)->TapNode(button.Object());
        click.activeAfter = Active();
        return click;
    }

    UserIdentificationSystem* ids = nullptr;
    int confirmations = 0;
    int buttons = 0;
    std::vector<std::string> events;
    engine::ScopedSubscription recording;
};

TEST_F(BaseElementsTest, EveryButtonAsksForItsSoundBeforeItActsAndOnlyOpenStateSoundsAsATabSwitch) {
    auto& open = AddButton<UIButton_OpenState>("Open", [&](auto& button) { button._uiState = &this->b; });
    auto& popup = AddButton<UIButton_OpenPopupState>("Popup", [&](auto& button) { button._uiStatePopup = &p1; });
    auto& back = AddButton<UIButton_Back>("Back");
    // Accepted up front, so that the consent button opens its state like the others.
    storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Accepted);
    auto& consentOpen = AddButton<UIButton_ConsentDependentOpenState>("Consent", [&](auto& button) { button._uiStatePopup = &c; });

    struct Row {
        engine::Component* button;
        const char* sound;
        // Null where the state after the tap is not checked.
        UIStateBase* opens;
    };
    for (const Row& row : std::vector<Row>{{&open, "tab_switch_sound", &this->b},
                                           {&popup, "default_button_sound", &p1},
                                           {&back, "default_button_sound", nullptr},
                                           {&consentOpen, "default_button_sound", &c}}) {
        // Each row starts again from A, where the buttons are. Earlier sound requests have to be
        // gone too: front() is compared below, and the tab switch sound of the first row would
        // fail the second.
        a.Activate(false);
        Settle();
        world->RunFrame();
        auto click = TapButton(*row.button);
        if (row.opens) {
            EXPECT_EQ(click.activeAfter, row.opens) << row.button->Object().Name();
        }
        // Asked for before the state changed (a popup adds its own sound as it opens).
        ASSERT_FALSE(click.soundsBeforeAction.empty()) << row.button->Object().Name();
        EXPECT_EQ(click.soundsBeforeAction.front(), row.sound) << row.button->Object().Name();
        world->RunFrame();
        ASSERT_FALSE(Played().empty());
        // An opened popup adds its own sound after the button's, so the last sound played is
        // compared for screens only.
        if (!UIStateBase::IsPopup(click.activeAfter)) {
            EXPECT_EQ(Played().back(), row.sound) << row.button->Object().Name();
        }
    }
}

TEST_F(BaseElementsTest, ConsentDependentButtonsAskForConsentInsteadOfOpeningWhileItIsNotGiven) {
    auto& screen = AddButton<UIButton_ConsentDependentOpenState>("Screen", [&](auto& button) { button._uiStatePopup = &this->b; });
    auto& popup = AddButton<UIButton_ConsentDependentOpenPopupState>("Popup", [&](auto& button) { button._uiStatePopup = &p1; });
    // Both statuses must act alike: each of the two buttons asks once, which makes 2, and A stays
    // open.
    for (auto status : {TermsAndConditionsStatus::Unkown, TermsAndConditionsStatus::Declined}) {
        storage->SetTermsAndConditionsStatus(status);
        confirmations = 0;
        TapButton(screen);
        TapButton(popup);
        EXPECT_EQ(Active(), &a);
        EXPECT_EQ(confirmations, 2);
    }
    // The same popup button now opens its state, so the status is read at the tap and not when the
    // button is made.
    storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Accepted);
    TapButton(popup);
    EXPECT_EQ(Active(), &p1);
}

TEST_F(BaseElementsTest, TheLogEventButtonLogsItsEventWithoutParameters) {
    auto& button = AddButton<UIButton_LogEvent>("Log", [](auto& button) { button._eventName = "profile_opened"; });
    TapButton(button);
    EXPECT_THAT(events, ElementsAre("profile_opened"));
}

TEST_F(BaseElementsTest, TheAnalyticsEventButtonLogsItsEventOnlyWhenNamed) {
    // Both buttons are tapped but one event arrives: without a name nothing is logged, not even an
    // event with an empty name.
    auto& unnamed = AddButton<UI_AnalyticsEventButton>("Unnamed");
    auto& named = AddButton<UI_AnalyticsEventButton>("Named", [](auto& button) { button._eventName = "faq_opened"; });
    TapButton(unnamed);
    TapButton(named);
    EXPECT_THAT(events, ElementsAre("faq_opened"));
}

TEST_F(BaseElementsTest, TheOpenByPlatformButtonOpensTheAndroidStateAsATabSwitch) {
    auto& button = AddButton<UIButton_OpenByPlatform>("ByPlatform", [&](auto& button) {
        // Both targets are set and the override is on, so a wrong choice of platform would show as
        // C being active.
        button._androidState = &this->b;
        button._iOSState = &this->c;
        button._canOverrideIOSState = true;
    });
    auto click = TapButton(button);
    EXPECT_EQ(click.activeAfter, &b);
    EXPECT_THAT(click.soundsBeforeAction, ElementsAre("tab_switch_sound"));
}

TEST_F(BaseElementsTest, ADestroyedButtonElementNoLongerListensToItsButton) {
    auto& button = AddButton<UIButton_OpenState>("Open", [&](auto& button) { button._uiState = &this->b; });
    // Fetched while the element still exists. DestroySelf takes away the element only, so the
    // engine button lives on and can be invoked below.
    auto* engineButton = button.Object().GetComponent<engine::Button>();
    button.DestroySelf();
    world->RunFrame();
    // Invoked directly, so the result doesn't depend on a tap hitting the button. A click that
    // changes no state and asks for no sound shows that the element's listener is gone.
    engineButton->Invoke();
    EXPECT_EQ(Active(), &a);
    EXPECT_TRUE(audio->RequestedClips().empty());
}

TEST_F(BaseElementsTest, TheProgressBarClampsItsFillAndSlidesTheFillByTheUnfilledWidth) {
    ProgressBarElement* bar = nullptr;
    engine::Image* fill = nullptr;
    world->Build([&] {
        engine::Node* node = ContentOf(a)->CreateChild("Bar");
        node->Rect().sizeDelta = {200, 20};
        engine::Node* fillNode = node->CreateChild("Fill");
        fill = &fillNode->AddComponent<engine::Image>();
        bar = &node->AddComponent<ProgressBarElement>();
        bar->_fillBar = engine::RefTo(fill);
    });
    struct Row {
        float value;
        float stored;
        float x;
    };
    // The fill moves left by the unfilled part of the bar's width of 200: 0.25 leaves 0.75, so x
    // is -150. Clamping comes first, so 1.4 is stored as 1 with no shift, and -0.2 as 0 with the
    // full -200.
    for (const Row& row : std::vector<Row>{{1.4f, 1, 0}, {-0.2f, 0, -200}, {0.25f, 0.25f, -150}, {1, 1, 0}}) {
        bar->SetFillAmount(row.value);
        EXPECT_FLOAT_EQ(bar->FillAmount(), row.stored) << row.value;
        EXPECT_FLOAT_EQ(fill->Object().Rect().anchoredPosition.x, row.x) << row.value;
        EXPECT_FLOAT_EQ(fill->Object().Rect().anchoredPosition.y, 0) << row.value;
    }
}

// Counts how often it refreshed and shows the count.
class CountingText : public TextElementBehaviour {
public:
    int updates = 0;
    void UpdateView() override { SetText("update " + std::to_string(++updates)); }
};

TEST_F(BaseElementsTest, ATextElementBehaviourRefreshesOnEachOpeningAndItsTypewriterStopsWhenItIsSwitchedOff) {
    CountingText* view = nullptr;
    world->Build([&] {
        engine::Node* node = ContentOf(b)->CreateChild("Counter");
        node->AddComponent<engine::Text>();
        view = &node->AddComponent<CountingText>();
    });
    // Creating the text in a state that is not open refreshes nothing; the first opening does.
    EXPECT_EQ(view->updates, 0);
    b.Activate(false);
    Settle();
    EXPECT_TRUE(view->IsActive());
    EXPECT_EQ(view->Component()->text, "update 1");
    // Going back switches the view off, and opening B again must refresh exactly once more, hence
    // "update 2" below.
    ui->OnBack();
    Settle();
    EXPECT_FALSE(view->IsActive());
    b.Activate(false);
    Settle();
    EXPECT_EQ(view->Component()->text, "update 2");

    auto* label = view->Component();
    TextAnimationExtensions::AnimateTypewriter(*label, 5, engine::Ease::Linear);
    world->RunFor(1);
    // Proves that the animation is still under way after one second; otherwise the checks below
    // would pass with nothing to stop.
    ASSERT_LT(label->maxVisibleCharacters, engine::Text::kAllCharacters);
    // Switching off has to end the tween and also lift the character limit, or the label would be
    // left cut off halfway.
    view->SetEnabled(false);
    EXPECT_EQ(label->maxVisibleCharacters, engine::Text::kAllCharacters) << "the animation was killed";
    EXPECT_EQ(engine::TweenManager::Of(*world).ActiveCount(), 0);
}

TEST_F(BaseElementsTest, AUserIdLabelOpenedBeforeStorageIsReadyShowsTheIdOnceStorageInitialises) {
    engine::Text* label = nullptr;
    world->Build([&] {
        engine::Node* node = ContentOf(b)->CreateChild("UserId");
        label = &node->AddComponent<engine::Text>();
        node->AddComponent<UI_SimpleDisplayTrelvikUserId>();
    });
    // The id is known from the start, so storage is the one thing the label still waits for.
    ids->TrelvikUserId->Value = "user-42";
    ASSERT_FALSE(storage->IsInitialized());
    b.Activate(false);
    Settle();
    EXPECT_EQ(label->text, "");
    // No frame and no new opening comes before the next check, so the label must be filled in
    // during this call.
    storage->Initialize();
    EXPECT_EQ(label->text, "user-42");

    // Open again once storage is ready: the id at once; none known: empty.
    ui->OnBack();
    Settle();
    // The id is dropped while the closed label still holds "user-42". The empty text below shows
    // that opening overwrites the old id even when there is none to show.
    ids->TrelvikUserId->Value.reset();
    b.Activate(false);
    Settle();
    EXPECT_EQ(label->text, "");
}

// Reaches a text on its own object, a canvas above it and an image below it.
class Getters : public ComponentGetter_T3<engine::Text, engine::Canvas, engine::Image, SimpleComponentGetter,
                                          ComponentGetterInParent, ComponentGetterInChildren> {};

TEST_F(BaseElementsTest, CachedComponentsAreFetchedWhereTheirStrategySaysAndAgainOnceTheyAreGone) {
    Getters* getters = nullptr;
    engine::Node* child = nullptr;
    world->Build([&] {
        engine::Node* node = ContentOf(a)->CreateChild("Getters");
        node->AddComponent<engine::Text>();
        child = node->CreateChild("Child");
        child->AddComponent<engine::Image>();
        getters = &node->AddComponent<Getters>();
    });
    EXPECT_EQ(getters->Component1(), getters->Object().GetComponent<engine::Text>());
    EXPECT_EQ(getters->Component2(), CanvasOf(a));
    // This read also fills the cache with the image that is destroyed next.
    EXPECT_EQ(getters->Component3(), child->GetComponent<engine::Image>());

    // Takes effect without a frame. No other image is left below the node, so the getter must give
    // null and not the destroyed one.
    world->DestroyImmediate(child);
    EXPECT_EQ(getters->Component3(), nullptr);
    // The null just returned must not be kept as an answer: an image added later is found at the
    // next call.
    engine::Node* other = getters->Object().CreateChild("Other");
    auto& image = other->AddComponent<engine::Image>();
    EXPECT_EQ(getters->Component3(), &image) << "an empty cache looks again";
}

TEST_F(BaseElementsTest, TheReferenceSetterPointsTheSharedReferenceAtItsTargetWhileItLives) {
    // Shared by the test and the setter, so it can still be read once the setter is gone.
    auto reference = std::make_shared<ObjectReference<engine::SceneObject>>();
    SceneObjectTargetReferenceSetter* setter = nullptr;
    world->Build([&] {
        engine::Node* node = world->CreateObject("Setter");
        setter = &node->AddComponent<SceneObjectTargetReferenceSetter>();
        setter->_reference = reference;
        // The target is A's content, which the test doesn't destroy, so the null at the end comes
        // from the setter going away and not from the target.
        setter->_target = ContentOf(a)->SelfRef();
    });
    EXPECT_EQ(reference->Get(), ContentOf(a));
    world->Destroy(&setter->Object());
    world->RunFrame();
    EXPECT_EQ(reference->Get(), nullptr);
}

}  // namespace
}  // namespace trelvik::testing
