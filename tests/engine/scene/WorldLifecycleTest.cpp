/*
 * Checks the order in which a World calls its components' lifecycle methods, and how activation,
 * destruction, scene loading and lookup affect objects. Recorder components append "name.Call"
 * entries to the log of the current fixture, reached through a global pointer. Tests clear that
 * log between phases, so each comparison covers one phase only. Lookup and scene tests query the
 * World directly instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

// Points at the running fixture's log from SetUp to TearDown. Note uses it without a null check,
// so a Recorder must not outlive its test; each World is a local of the test body and therefore
// ends before TearDown.
std::vector<std::string>* gLog = nullptr;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { gLog->push_back(name_ + "." + what); }
    std::string name_;
};

// Sees its child during Awake: creation calls come after the whole subtree exists.
class ParentProbe : public engine::Component {
public:
    bool sawChild = false;

protected:
    void Awake() override { sawChild = Object().Find("child") != nullptr; }
};

class WorldLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(WorldLifecycleTest, CallsLifecycleInEngineOrderAcrossAFrameAndDestroy) {
    engine::World world;
    engine::SceneObject* a = nullptr;
    world.Build([&] {
        a = world.CreateObject("a");
        a->AddComponent<Recorder>("a");
        a->CreateChild("b")->AddComponent<Recorder>("b");
        EXPECT_TRUE(log.empty()) << "no creation call while the builder runs";
    });
    // Creation calls run object by object, parent first: "a" gets both Awake and OnEnable before
    // "b" gets either.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    log.clear();

    world.RunFrame();
    // Frame calls run phase by phase instead: both objects finish Start before the first Update,
    // and both finish Update before the first LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                             "b.LateUpdate"}));
    log.clear();

    world.Destroy(a);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    EXPECT_EQ(world.FindObject("a"), nullptr) << "a destroyed object is no longer found";
    // It gets no more per-frame calls and is torn down at the end of the frame.
    world.RunFrame();
    // Teardown also goes by phase, parent first: both objects are disabled before either gets
    // OnDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(world.FindObject("a"), nullptr);
}

TEST_F(WorldLifecycleTest, InactiveObjectsWaitForActivationBeforeAwake) {
    engine::World world;
    engine::SceneObject* a = world.CreateObject("a");
    // Must come before AddComponent; on an active object the new component would get its creation
    // calls without waiting for SetActive.
    a->SetActive(false);
    a->AddComponent<Recorder>("a");
    world.RunFrame();
    EXPECT_TRUE(log.empty());
    a->SetActive(true);
    // The calls come from inside SetActive, with no frame run. Start is absent because it belongs
    // to the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    a->SetActive(false);
    EXPECT_EQ(log.back(), "a.OnDisable");
}

TEST_F(WorldLifecycleTest, BuilderComponentsSeeTheirWholeSubtree) {
    engine::World world;
    ParentProbe* probe = nullptr;
    world.Build([&] {
        auto* parent = world.CreateObject("parent");
        probe = &parent->AddComponent<ParentProbe>();
        parent->CreateChild("child");
    });
    EXPECT_TRUE(probe->sawChild);
}

TEST_F(WorldLifecycleTest, ApplicationPauseFocusAndQuitReachActiveComponents) {
    engine::World world;
    world.CreateObject("a")->AddComponent<Recorder>("a");
    // Drops the creation calls, so the comparison below sees only the application events.
    log.clear();
    world.SetPaused(true);
    world.SetPaused(false);
    world.SetFocus(false);
    world.SetFocus(true);
    world.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Unfocus", "a.Focus", "a.Quit"}));
    EXPECT_TRUE(world.IsQuitting());
}

class Marker : public engine::Component {};
class DerivedMarker : public Marker {};

TEST_F(WorldLifecycleTest, FindFirstSearchesActiveObjectsInCreationOrderWithDerivedTypes) {
    engine::World world;
    auto* hidden = world.CreateObject("hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    auto* derived = world.CreateObject("derived");
    auto& derivedMarker = derived->AddComponent<DerivedMarker>();
    world.CreateObject("plain")->AddComponent<Marker>();
    // "hidden" was created first but is inactive, so the search passes over it. The next object
    // matches through its base class, ahead of the later plain Marker.
    EXPECT_EQ(world.FindFirst<Marker>(), &derivedMarker);
    // Passing true includes inactive objects, and creation order then puts "hidden" first.
    EXPECT_EQ(world.FindFirst<Marker>(true), hidden->GetComponent<Marker>());
    // Without that argument the inactive Marker is left out, so the two are the derived one and
    // the plain one.
    EXPECT_EQ(world.FindAll<Marker>().size(), 2u);
}

TEST_F(WorldLifecycleTest, SingleSceneLoadKeepsOnlyPersistentObjects) {
    engine::World world;
    world.RegisterScene("loading", [](engine::World& w) { w.CreateObject("loader"); });
    world.RegisterScene("main", [](engine::World& w) { w.CreateObject("home"); });
    world.LoadScene("loading");
    // Marked before the Single load below, which removes "loader" but spares this object.
    world.DontDestroyOnLoad(world.CreateObject("kept"));
    world.LoadScene("main", engine::LoadSceneMode::Single);
    EXPECT_EQ(world.FindObject("loader"), nullptr);
    EXPECT_NE(world.FindObject("kept"), nullptr);
    EXPECT_NE(world.FindObject("home"), nullptr);
    // Additive keeps what is there, so both scenes count as loaded afterwards.
    world.LoadScene("loading", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(world.IsSceneLoaded("main"));
    EXPECT_TRUE(world.IsSceneLoaded("loading"));
}

TEST_F(WorldLifecycleTest, WeakReferencesReadNullAfterDestruction) {
    engine::World world;
    auto* object = world.CreateObject("a");
    auto ref = object->SelfRef();
    auto componentRef = engine::RefTo(&object->AddComponent<Marker>());
    EXPECT_TRUE(ref);
    world.Destroy(object);
    // Destruction takes effect at the end of a frame, so the references are read after one has
    // run. The raw object pointer must not be used from here on.
    world.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
}

}  // namespace
