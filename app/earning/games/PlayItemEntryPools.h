#pragma once

#include <memory>
#include <vector>

#include "app/core/utils/ComponentPool.h"
#include "app/earning/games/PlayItemEntry.h"
#include "app/earning/offerwall/OfferwallEntry.h"

namespace trelvik {

// The two pools of a games list under one parent, game tiles of one kind and
// offer-wall tiles, with the tiles handed out and not yet given back.
template <class TGameEntry>
class PlayItemEntryPools {
public:
    // Makes both pools afresh under the parent (no pool without a template); the tiles handed out before are given back first.
    void Build(engine::SceneObject* parent, const typename ComponentPool<TGameEntry>::Template& gameTemplate,
               const ComponentPool<OfferwallEntry>::Template& offerwallTemplate, int games, int offerwalls) {
        ReleaseAll();
        _games = MakePool<TGameEntry>(parent, gameTemplate, games);
        _offerwalls = MakePool<OfferwallEntry>(parent, offerwallTemplate, offerwalls);
    }

    // A tile of the kind, now handed out; null without a pool.
    TGameEntry* TakeGame() { return Take(_games); }
    OfferwallEntry* TakeOfferwall() { return Take(_offerwalls); }

    // Gives every handed-out tile back to its pool, once.
    void ReleaseAll() {
        for (auto* entry : _handedOut) {
            if (auto* game = dynamic_cast<TGameEntry*>(entry); game && _games)
                _games->Release(game);
            else if (auto* wall = dynamic_cast<OfferwallEntry*>(entry); wall && _offerwalls)
                _offerwalls->Release(wall);
        }
        // The pools own them again, so a second release finds nothing.
        _handedOut.clear();
    }

    const std::vector<AbstractPlayItemEntry*>& HandedOut() const { return _handedOut; }

private:
    template <class T>
    static std::unique_ptr<ComponentPool<T>> MakePool(engine::SceneObject* parent,
                                                      const typename ComponentPool<T>::Template& elementTemplate,
                                                      int amount) {
        if (!elementTemplate) return nullptr;
        auto pool = std::make_unique<ComponentPool<T>>();
        pool->SetTemplate(elementTemplate).SetParent(parent);
        pool->SetAmount(amount).SetResetElementsWhenInstantiated(true);
        pool->Initialize();
        return pool;
    }

    template <class T>
    T* Take(std::unique_ptr<ComponentPool<T>>& pool) {
        T* entry = pool ? pool->Get() : nullptr;
        if (entry) _handedOut.push_back(entry);
        return entry;
    }

    std::unique_ptr<ComponentPool<TGameEntry>> _games;
    std::unique_ptr<ComponentPool<OfferwallEntry>> _offerwalls;
    std::vector<AbstractPlayItemEntry*> _handedOut;
};

}  // namespace trelvik
