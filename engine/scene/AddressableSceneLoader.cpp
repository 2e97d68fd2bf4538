#include "engine/scene/AddressableSceneLoader.h"

#include <map>
#include <mutex>
#include <utility>

namespace engine {

std::uint64_t& AddressableSceneLoader::LoadOf(const World& world, const std::string& name) {
    // The latest addressable load of each scene, per world. A world made at
    // the address of an ended one starts from the counts left behind, which
    // only makes its first handles larger.
    static std::map<std::pair<const World*, std::string>, std::uint64_t> loads;
    return loads[{&world, name}];
}

void AddressableSceneLoader::LoadSceneAsync(World& world, const std::string& name, LoadSceneMode mode,
                                            Completion done, int /*priority*/) {
    if (!world.IsSceneRegistered(name)) {
        world.Routines().Delay(0, [done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    world.LoadScene(name, mode);
    const SceneHandle handle{name, ++LoadOf(world, name)};
    world.Routines().Delay(0, [handle, done = std::move(done)] {
        if (done) done(handle);
    });
}

void AddressableSceneLoader::UnloadSceneAsync(World& world, const SceneHandle& handle) {
    if (!IsValid(world, handle)) return;
    world.UnloadScene(handle.name);
}

bool AddressableSceneLoader::IsValid(const World& world, const SceneHandle& handle) {
    return handle.load != 0 && world.IsSceneLoaded(handle.name) && LoadOf(world, handle.name) == handle.load;
}

}  // namespace engine
