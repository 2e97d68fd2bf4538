#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace engine {

class World;

// Builds the objects of one scene; runs inside a build, so the objects'
// creation calls come after the whole scene exists.
using SceneBuilder = std::function<void(World&)>;

enum class LoadSceneMode { Single, Additive };

struct WorldOptions {
    // Where the app keeps its files; created owner-only when missing.
    std::filesystem::path dataDir;
    // The real clock instead of the virtual one.
    bool realTime = false;
    // The device's UTC time at the start (virtual clock only).
    std::optional<std::chrono::system_clock::time_point> utcStart;
    // The assets folder; found next to the program when not given.
    std::optional<std::filesystem::path> assetsDir;
};

// Owns the loaded scenes and their objects and runs frames. One frame:
// the clock advances by one delta; every component waiting for its first
// frame gets Start; every active component gets Update; routines resume; the
// frame pumps run (HTTP completions); every component gets LateUpdate;
// routines waiting for the end of the frame resume; destroyed objects go;
// requested scene loads happen.
class World {
public:
    using ErrorHandler = std::function<void(const std::string& where, std::exception_ptr error)>;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that was made last and still lives.
    static World* Current();

    // ---- frames
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the game time has advanced by the given seconds. While
    // the application is paused no frames run and only the clock moves on.
    void RunFor(double seconds);
    // Runs frames until the condition holds (checked before each frame) or the
    // game time limit passes; returns whether it holds.
    bool RunUntil(const std::function<bool()>& condition, double limitSeconds);

    // ---- time
    std::uint64_t FrameCount() const { return time_.frame; }
    double Time() const { return time_.time; }
    double DeltaTime() const { return delta_; }
    double RealtimeSinceStartup() const { return clock_->RealTimeSinceStart(); }
    std::chrono::system_clock::time_point UtcNow() const { return clock_->UtcNow(); }
    Clock& GetClock() { return *clock_; }
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return targetFrameRate_; }

    // ---- services
    Scheduler& Routines() { return scheduler_; }
    Input& GetInput() { return input_; }
    const Assets& GetAssets() const { return assets_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // The key-value preference store, "preferences.json" in the data folder,
    // loaded when the world is made (kept in memory only without a data
    // folder). Changes are saved at the end of the frame that made them, when
    // the app pauses or quits, and when the world ends.
    PreferenceStore& Prefs() { return prefs_; }
    const LoadResult& PrefsLoadResult() const { return prefsLoad_; }

    // Services of other engine layers (the UI's screen, the tween manager...):
    // one of each type per world, made on first use from the world, destroyed
    // after every object, newest first.
    template <typename T>
    T& GetService() {
        if (auto* found = FindService<T>()) return *found;
        auto made = std::make_shared<T>(*this);
        T& service = *made;
        services_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return service;
    }
    template <typename T>
    T* FindService() const {
        for (const auto& [type, service] : services_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }

    // ---- objects
    // A new object at the root of the active scene, or under the parent.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

    // Runs the builder; objects it makes get their creation calls only once it
    // has returned, so a template's components see their whole subtree.
    void Build(const std::function<void()>& builder);

    // Destroys the object and its subtree at the end of the frame.
    void Destroy(SceneObject* object);
    // Destroys it now, with its disable and destroy calls.
    void DestroyImmediate(SceneObject* object);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // The first object's component of type T (derived types included) in the
    // loaded scenes, in creation order; inactive objects only when asked.
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!IsFindable(object.get(), includeInactive)) continue;
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!IsFindable(object.get(), includeInactive)) continue;
            for (auto* component : object->GetComponents<T>()) found.push_back(component);
        }
        return found;
    }

    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    std::vector<SceneObject*> RootObjects() const;

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    // Loads a registered scene; during a frame the load happens at its end.
    // Single unloads every scene but the objects kept across loads.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& name);
    bool IsSceneLoaded(const std::string& name) const;
    bool IsSceneRegistered(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    std::vector<std::string> LoadedScenes() const { return loadedScenes_; }
    const std::string& ActiveScene() const { return activeScene_; }

    // ---- application
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    void SetFocus(bool focused);
    bool HasFocus() const { return focused_; }
    // Raises the quit call on every component; the owner of the world then
    // ends the run.
    void Quit();
    bool IsQuitting() const { return quitting_; }

    // ---- frame pumps (HTTP and other outside work completed once a frame)
    // A pump that moves real input or output on (an HTTP client) says through
    // `outstanding` whether any is on its way; while one is, a virtual clock
    // follows the wall (the clock rule in engine/time/Clock.h).
    int AddFramePump(std::function<void()> pump, std::function<bool()> outstanding = {});
    void RemoveFramePump(int id);
    // Real input or output is on its way through one of the pumps.
    bool RealWorkOutstanding() const;

    // An exception that leaves a lifecycle call or a routine is handed here;
    // by default it is written to standard error.
    void SetErrorHandler(ErrorHandler handler);
    void ReportError(const std::string& where, std::exception_ptr error);

    static constexpr const char* kPersistentScene = "DontDestroyOnLoad";

private:
    friend class SceneObject;
    friend class Component;

    bool IsFindable(const SceneObject* object, bool includeInactive) const;
    void ActivateTree(SceneObject* object);
    void DeactivateTree(SceneObject* object);
    void AwakeAndEnable(SceneObject* object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyComponentNow(Component& component);
    void DestroyNow(SceneObject* object);
    void ProcessDestroys();
    void ProcessSceneLoads();
    void PerformLoad(const std::string& name, LoadSceneMode mode);
    void Compact();
    void AfterOutsideCall();
    void SavePrefsIfChanged();
    template <typename Call>
    void ForEachLiveComponent(Call call, bool requireStarted);
    template <typename Call>
    void Guard(const char* where, Call call) {
        try {
            call();
        } catch (...) {
            ReportError(where, std::current_exception());
        }
    }
    bool Busy() const { return inFrame_ || iterating_ > 0; }

    std::filesystem::path dataDir_;
    std::unique_ptr<Clock> clock_;
    FrameTime time_;
    double delta_ = 0;
    int targetFrameRate_ = 60;
    Scheduler scheduler_;
    Input input_;
    Assets assets_;
    PreferenceStore prefs_;
    LoadResult prefsLoad_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::uint64_t nextObjectId_ = 1;
    int buildDepth_ = 0;
    std::vector<SceneObject*> pendingBuild_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    int iterating_ = 0;
    std::vector<std::pair<std::string, LoadSceneMode>> pendingLoads_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::string> loadedScenes_;
    std::string activeScene_ = "default";
    bool inFrame_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool quitting_ = false;
    bool tearingDown_ = false;
    int nextPumpId_ = 1;
    struct FramePump {
        int id;
        std::function<void()> pump;
        std::function<bool()> outstanding;
    };
    std::vector<FramePump> pumps_;
    ErrorHandler errorHandler_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

}  // namespace engine
