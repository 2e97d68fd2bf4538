#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/backend/UserIdentificationSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/UITestSupport.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {

// Counts its applies, so a test sees when a text is touched at all.
class CountingText : public LocalizedText {
public:
    int applies = 0;
    void ApplyLocalization() override {
        ++applies;
        LocalizedText::ApplyLocalization();
    }
};

// Screens A (open), B and C of UIFixture, with the storage system and the string
// table of the app's assets, both not yet initialised. Components go on new
// nodes of a screen's content, each with a label that reads "designer" until
// a component writes it. Fake conditions outlive the world.
class LocalizedComponentsTest : public UIFixture, public FakeConditions {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        CultureInfo::SetCurrent(CultureInfo::FromName("en-US"));
        errorLog = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.severity == LogSeverity::Error) errors.push_back(record.GetMessage());
        });
        world->Build([&] {
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            localization = &world->CreateObject("LocalizationSystem")->AddComponent<LocalizationSystem>();
            ids = &world->CreateObject("UserIdentificationSystem")->AddComponent<UserIdentificationSystem>();
        });
        AddState(a, 10);
        AddState(b, 10);
        AddState(c, 10);
        a.Activate(false);
        Settle();
    }

    void TearDown() override {
        errorLog.Reset();
        UIFixture::TearDown();
    }

    void InitializeStorage() { storage->Initialize(); }
    void LoadTable() {
        world->Routines().Start(localization->Initialize());
        world->RunFrame();
        ASSERT_TRUE(localization->IsInitialized()) << localization->LoadError();
    }
    void Ready() {
        InitializeStorage();
        LoadTable();
    }

    void Open(UIStateBase& state) {
        state.Activate(false);
        Settle();
    }

    void SetLanguage(SupportedLanguage language) { storage->storedCurrentLanguage.SetValue(language); }

    // A component of type T on a new node of the state's content, after a
    // label (and, for images, an image) of its own.
    template <typename T>
    T& Add(UIStateBase& state, const std::string& name, const std::function<void(T&)>& wire = {}) {
        T* made = nullptr;
        world->Build([&] {
            engine::Node* node = ContentOf(state)->CreateChild(name);
            node->AddComponent<engine::Text>().text = "designer";
            node->AddComponent<engine::Image>().sprite = "designer";
            made = &node->AddComponent<T>();
            if (wire) wire(*made);
        });
        return *made;
    }

    template <typename T>
    T& AddText(UIStateBase& state, const std::string& name, const std::string& key) {
        return Add<T>(state, name, [&](T& text) { text._localizationKey = key; });
    }

    static std::string TextOf(const engine::Component& component) {
        return component.Object().GetComponent<engine::Text>()->text;
    }
    // What the component's label reads after it was written over with
    // "stale" and `event` was raised.
    static std::string OverwrittenThen(const engine::Component& component, const std::function<void()>& event) {
        auto* label = component.Object().GetComponent<engine::Text>();
        label->SetText("stale");
        event();
        return label->text;
    }
    static std::string SpriteOf(const engine::Component& component) {
        return component.Object().GetComponent<engine::Image>()->sprite;
    }

    // Puts the device's culture back after the test.
    struct KeptCulture {
        CultureInfo culture = CultureInfo::Current();
        ~KeptCulture() { CultureInfo::SetCurrent(culture); }
    } keptCulture;
    engine::ScopedSubscription errorLog;
    std::vector<std::string> errors;
    StorageSystem* storage = nullptr;
    LocalizationSystem* localization = nullptr;
    UserIdentificationSystem* ids = nullptr;
};

}  // namespace trelvik::testing
