/*
 * Runs scenes of objects frame by frame and drives the lifecycle calls of their components.
 * RunFrame sets the order: clock, Start, Update, routines, pumps, LateUpdate, then destroys, scene
 * loads and the preference save. Objects sit in objects_ in creation order; DestroyNow empties a
 * slot and Compact removes it later, so passes that walk by index stay valid. Build holds back
 * Awake and OnEnable until the outermost builder returns. Lifecycle calls go through Guard, which
 * turns an exception into a ReportError, and they may ask for more destroys or loads, so those
 * requests are queued and drained in rounds.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
// The live worlds in the order they were made. Worlds may end in any order
// (a test's next world is made before its last one goes), so the current one
// is looked up among those that still live.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Longest step of game time one frame may take. If the clock hands over 2 s after a stall,
// time_.time moves by about 0.333 s, while time_.realTime is read from the clock uncapped.
constexpr double kMaximumDelta = 1.0 / 3.0;
}  // namespace

World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

World::World(WorldOptions options)
    : dataDir_(options.dataDir),
      clock_(options.realTime ? std::unique_ptr<Clock>(std::make_unique<RealClock>())
                              : std::unique_ptr<Clock>(std::make_unique<VirtualClock>(
                                    options.utcStart.value_or(std::chrono::system_clock::now())))),
      scheduler_(time_),
      assets_(options.assetsDir),
      prefs_(options.dataDir.empty() ? fs::path() : options.dataDir / "preferences.json") {
    if (!dataDir_.empty()) {
        std::error_code ec;
        if (!fs::exists(dataDir_, ec)) {
            fs::create_directories(dataDir_, ec);
            if (!ec) fs::permissions(dataDir_, fs::perms::owner_all, fs::perm_options::replace, ec);
        }
    }
    if (!dataDir_.empty()) prefsLoad_ = prefs_.Load();
    scheduler_.SetErrorHandler([this](std::exception_ptr error) { ReportError("routine", error); });
    // Registered last, so a constructor that throws earlier leaves no dangling pointer in the
    // list.
    LiveWorlds().push_back(this);
}

World::~World() {
    tearingDown_ = true;
    SavePrefsIfChanged();
    // Newest roots go first, so the systems made at start-up outlive the rest.
    std::vector<SceneObject*> roots = RootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    scheduler_.KillAll();
    objects_.clear();
    // OnDestroy calls may have changed preferences since the first save.
    SavePrefsIfChanged();
    while (!services_.empty()) {
        // Taken out of the list before it is destroyed, so a service's destructor that looks up
        // its own type gets null, while older services can still be found.
        auto last = std::move(services_.back());
        services_.pop_back();
        last.second.reset();
    }
    std::erase(LiveWorlds(), this);
}

// ---- frames ---------------------------------------------------------------

void World::RunFrame() {
    inFrame_ = true;
    double target = 1.0 / std::max(1, targetFrameRate_);
    delta_ = std::min(clock_->BeginFrame(target, RealWorkOutstanding()), kMaximumDelta);
    time_.frame += 1;
    time_.time += delta_;
    time_.realTime = clock_->RealTimeSinceStart();
    input_.BeginFrame();

    ForEachLiveComponent(
        [this](Component& c) {
            if (c.started_) return;
            // Set before the call, so a Start that throws is not repeated. Objects made during
            // this pass are not visited by it; their Start comes next frame, and the started_
            // check keeps Update and LateUpdate from reaching them sooner.
            c.started_ = true;
            Guard("Start", [&] { c.Start(); });
        },
        false);
    ForEachLiveComponent([this](Component& c) { Guard("Update", [&] { c.Update(); }); }, true);
    scheduler_.RunPhase(detail::Phase::Update);
    for (std::size_t i = 0; i < pumps_.size(); ++i) {
        // Copied, because the pump may add or remove pumps and so move or destroy the stored
        // function while it runs.
        auto pump = pumps_[i].pump;
        Guard("frame pump", [&] { pump(); });
    }
    ForEachLiveComponent([this](Component& c) { Guard("LateUpdate", [&] { c.LateUpdate(); }); }, true);
    scheduler_.RunPhase(detail::Phase::EndOfFrame);
    // Destroys come before loads, and the save after both, so preference changes made in OnDestroy
    // or in a new scene's Awake are still written this frame.
    ProcessDestroys();
    ProcessSceneLoads();
    SavePrefsIfChanged();
    input_.EndFrame();
    inFrame_ = false;
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void World::RunFor(double seconds) {
    // The tolerance absorbs rounding: sixty steps of 1/60 can sum to slightly under 1.0, which
    // would otherwise cost RunFor(1.0) an extra frame.
    double end = time_.time + seconds - 1e-9;
    // Time still owed if a frame pauses the app. RunFor(5) paused after 2 s of frames advances a
    // virtual clock by the remaining 3 s and leaves time_.time where it is.
    double pausedLeft = seconds;
    while (time_.time < end) {
        if (paused_) {
            // A paused app runs no frames; only the device's clocks move on.
            if (auto* virtualClock = dynamic_cast<VirtualClock*>(clock_.get())) virtualClock->Advance(pausedLeft);
            return;
        }
        double before = time_.time;
        RunFrame();
        pausedLeft -= time_.time - before;
        if (quitting_) return;
    }
}

bool World::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    double end = time_.time + limitSeconds;
    while (!condition()) {
        if (time_.time >= end || quitting_) return false;
        RunFrame();
    }
    return true;
}

void World::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 60; }

// ---- objects --------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), nextObjectId_++));
    SceneObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else {
        // A root is stamped with its scene; PerformLoad and UnloadScene pick roots by it and take
        // their subtrees along.
        raw->scene_ = activeScene_;
    }
    if (buildDepth_ > 0 || (parent && !parent->built_)) {
        pendingBuild_.push_back(raw);
    } else {
        raw->built_ = true;
    }
    return raw;
}

void World::Build(const std::function<void()>& builder) {
    ++buildDepth_;
    try {
        builder();
    } catch (...) {
        --buildDepth_;
        throw;
    }
    // An inner Build leaves its objects to the outermost one, which finishes them all together.
    if (--buildDepth_ > 0) return;
    // Moved out first, so a Build started from an Awake below collects into an empty list.
    auto pending = std::move(pendingBuild_);
    pendingBuild_.clear();
    // All are marked before the first Awake, so that call can already find objects made later in
    // the same build.
    for (auto* object : pending) object->built_ = true;
    for (auto* object : pending) {
        if (!object->destroyRequested_ && object->ActiveInHierarchy()) AwakeAndEnable(object);
    }
}

void World::AwakeAndEnable(SceneObject* object) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        if (c.destroyRequested_) continue;
        if (!c.awake_) {
            c.awake_ = true;
            Guard("Awake", [&] { c.Awake(); });
        }
        // Awake may have destroyed or deactivated its own object, so the remaining calls are
        // dropped. After a deactivation, a later ActivateTree picks up what was skipped.
        if (object->destroyRequested_ || !object->ActiveInHierarchy()) return;
        if (c.enabled_ && !c.destroyRequested_) EnableComponent(c);
    }
}

void World::EnableComponent(Component& c) {
    // live_ pairs the calls: OnEnable is not repeated without an OnDisable between, even when
    // OnEnable itself leads back here, since the flag changes before the call.
    if (c.live_) return;
    c.live_ = true;
    Guard("OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Guard("OnDisable", [&] { c.OnDisable(); });
}

void World::ActivateTree(SceneObject* object) {
    if (!object->activeSelf_ || object->destroyRequested_) return;
    AwakeAndEnable(object);
    auto children = object->children_;
    for (auto* child : children) ActivateTree(child);
}

void World::DeactivateTree(SceneObject* object) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        DisableComponent(c);
        // Outside DisableComponent's live_ check, so routines of a component that was already
        // disabled end too.
        scheduler_.KillOwnedBy(&c);
    }
    auto children = object->children_;
    for (auto* child : children)
        if (child->activeSelf_) DeactivateTree(child);
}

// Queues the object and marks the whole subtree at once, so lookups and frame passes skip it from
// now on, while OnDisable and OnDestroy wait for ProcessDestroys. Destroying a child of a marked
// object is then a no-op.
void World::Destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    pendingDestroy_.push_back(object->SelfRef());
    std::function<void(SceneObject*)> mark = [&](SceneObject* node) {
        node->destroyRequested_ = true;
        for (auto* child : node->children_) mark(child);
    };
    mark(object);
}

void World::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    DestroyNow(object);
    if (!Busy()) Compact();
}

// Goes over the subtree in passes, parents first. For a root and one child with a live component
// each, the calls run root OnDisable, child OnDisable, root OnDestroy, child OnDestroy, and the
// objects are freed after that.
void World::DestroyNow(SceneObject* object) {
    if (!object || object->life_->target == nullptr) return;
    bool wasActive = object->ActiveInHierarchy() && object->built_;
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject*)> collect = [&](SceneObject* node) {
        subtree.push_back(node);
        node->destroyRequested_ = true;
        for (auto* child : node->children_) collect(child);
    };
    collect(object);
    if (wasActive) {
        for (auto* node : subtree)
            for (auto& c : node->components_) DisableComponent(*c);
    }
    for (auto* node : subtree)
        for (auto& c : node->components_) {
            scheduler_.KillOwnedBy(c.get());
            if (c->awake_ && !c->destroyed_) {
                c->destroyed_ = true;
                Guard("OnDestroy", [&] { c->OnDestroy(); });
            }
            c->destroyed_ = true;
        }
    object->DetachFromParent();
    for (auto* node : subtree) {
        for (auto& owned : objects_)
            if (owned.get() == node) {
                // The slot is emptied, not erased, so indexes held by ForEachLiveComponent still
                // point at the same objects.
                owned.reset();
                break;
            }
    }
}

void World::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    scheduler_.KillOwnedBy(&c);
    if (c.awake_ && !c.destroyed_) {
        c.destroyed_ = true;
        Guard("OnDestroy", [&] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
    auto& list = c.object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Frees the component, so c must not be used after this.
            list.erase(it);
            break;
        }
}

void World::ProcessDestroys() {
    // Repeats because OnDestroy may queue more. A round takes the lists away first, so new
    // requests go into fresh ones, not into the list being walked.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        // A component may already have gone with its object.
        for (auto& c : components)
            if (auto* live = c.Get()) DestroyComponentNow(*live);
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& object : objects)
            if (auto* live = object.Get()) DestroyNow(live);
    }
    // Busy() is true throughout a frame, so inFrame_ lets the end-of-frame call through; Compact
    // itself still refuses while a pass runs.
    if (!Busy() || inFrame_) Compact();
}

void World::Compact() {
    if (iterating_ > 0) return;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The mark goes on the root even when a child is passed, since scene loads look at roots.
    object->Root()->scene_ = kPersistentScene;
    if (std::find(loadedScenes_.begin(), loadedScenes_.end(), kPersistentScene) == loadedScenes_.end())
        loadedScenes_.insert(loadedScenes_.begin(), kPersistentScene);
}

bool World::IsFindable(const SceneObject* object, bool includeInactive) const {
    if (!object || object->destroyRequested_ || !object->built_) return false;
    return includeInactive || object->ActiveInHierarchy();
}

SceneObject* World::FindObject(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_)
        if (IsFindable(object.get(), includeInactive) && object->Name() == name) return object.get();
    return nullptr;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (object && !object->parent_) roots.push_back(object.get());
    return roots;
}

template <typename Call>
void World::ForEachLiveComponent(Call call, bool requireStarted) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(iterating_);
    // The count is fixed before the calls, so objects added by one wait for the next pass. The
    // raised iterating_ meanwhile queues LoadScene and holds off Compact.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        SceneObject* object = objects_[i].get();
        if (!object || !object->built_ || object->destroyRequested_ || !object->ActiveInHierarchy()) continue;
        const std::size_t components = object->components_.size();
        for (std::size_t k = 0; k < components && k < object->components_.size(); ++k) {
            // The object may be deactivated or destroyed by an earlier call.
            if (!objects_[i] || object->destroyRequested_ || !object->ActiveInHierarchy()) break;
            Component& c = *object->components_[k];
            if (!c.live_ || c.destroyRequested_) continue;
            if (requireStarted && !c.started_) continue;
            call(c);
        }
    }
}

void World::SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

void World::ReportError(const std::string& where, std::exception_ptr error) {
    if (errorHandler_) {
        errorHandler_(where, error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[engine] exception in %s: %s\n", where.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "[engine] unknown exception in %s\n", where.c_str());
    }
}

// ---- scenes ---------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Checked before queuing, so a wrong name throws at the caller, and PerformLoad can rely on
    // at() finding the builder.
    if (!sceneBuilders_.count(name)) throw std::invalid_argument("no scene named " + name);
    if (Busy()) {
        pendingLoads_.emplace_back(name, mode);
    } else {
        PerformLoad(name, mode);
    }
}

void World::ProcessSceneLoads() {
    while (!pendingLoads_.empty()) {
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& [name, mode] : loads) PerformLoad(name, mode);
    }
}

void World::PerformLoad(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        for (auto* root : RootObjects())
            if (root->scene_ != kPersistentScene) DestroyNow(root);
        Compact();
        std::erase_if(loadedScenes_, [](const std::string& s) { return s != kPersistentScene; });
    } else if (IsSceneLoaded(name)) {
        // Adding a scene that is already loaded replaces it, so two copies do not coexist.
        UnloadScene(name);
    }
    loadedScenes_.push_back(name);
    std::string previous = activeScene_;
    // Set before the build, as CreateObject stamps new roots with it.
    activeScene_ = name;
    // A copy, so a builder that registers its own name anew does not replace the function being
    // run.
    auto builder = sceneBuilders_.at(name);
    try {
        Build([&] { builder(*this); });
    } catch (...) {
        ReportError("scene " + name, std::current_exception());
    }
    // An additive load hands the active role back: with a scene "town" active, adding "shop"
    // stamps the new roots with "shop", then returns to "town". From the initial "default", the
    // added scene stays active.
    if (mode == LoadSceneMode::Additive && previous != "default" && IsSceneLoaded(previous)) activeScene_ = previous;
}

void World::UnloadScene(const std::string& name) {
    for (auto* root : RootObjects())
        if (root->scene_ == name) DestroyNow(root);
    Compact();
    std::erase(loadedScenes_, name);
}

bool World::IsSceneLoaded(const std::string& name) const {
    return std::find(loadedScenes_.begin(), loadedScenes_.end(), name) != loadedScenes_.end();
}

// ---- application ----------------------------------------------------------

void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachLiveComponent([&](Component& c) { Guard("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); },
                         false);
    // A paused app may run no further frames, so loads requested in these calls are carried out
    // here and preferences are saved below. Inside a frame AfterOutsideCall returns at once and
    // the frame's end does the loads.
    AfterOutsideCall();
    SavePrefsIfChanged();
}

void World::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    ForEachLiveComponent([&](Component& c) { Guard("OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); },
                         false);
    AfterOutsideCall();
}

void World::Quit() {
    if (quitting_) return;
    ForEachLiveComponent([&](Component& c) { Guard("OnApplicationQuit", [&] { c.OnApplicationQuit(); }); }, false);
    quitting_ = true;
    AfterOutsideCall();
    SavePrefsIfChanged();
}

void World::SavePrefsIfChanged() {
    // Without a data folder the store lives in memory and nothing is written. A failed save is
    // reported, not thrown.
    if (dataDir_.empty() || !prefs_.IsDirty()) return;
    if (!prefs_.Save()) ReportError("preference store", std::make_exception_ptr(std::runtime_error(prefs_.LastSaveError())));
}

void World::AfterOutsideCall() {
    if (Busy()) return;
    ProcessSceneLoads();
    Compact();
}

int World::AddFramePump(std::function<void()> pump, std::function<bool()> outstanding) {
    // Ids rise from 1 and are not reused, so a stale id cannot remove another caller's pump.
    int id = nextPumpId_++;
    pumps_.push_back({id, std::move(pump), std::move(outstanding)});
    return id;
}

void World::RemoveFramePump(int id) {
    std::erase_if(pumps_, [id](const FramePump& entry) { return entry.id == id; });
}

bool World::RealWorkOutstanding() const {
    // A pump added without an outstanding function counts as idle.
    return std::any_of(pumps_.begin(), pumps_.end(),
                       [](const FramePump& entry) { return entry.outstanding && entry.outstanding(); });
}

}  // namespace engine
