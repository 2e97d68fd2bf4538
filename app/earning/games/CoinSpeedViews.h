#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/earning/games/PlayItemEntryView.h"
#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/GameRank.h"
#include "app/ui/widgets/CoinCollectionSpeedAssetHelper.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

// The rank entry of the item in the last status answer's "game_ranks"; none
// without an answer, ranks or entry.
std::optional<GameRank> FindGameRank(const std::string& id);

// The coin-speed badge of an entry: one dollar icon for Slow, two for Fast,
// three for Hyper (and two for any other state), each with the state's sprite.
class UI_CoinSpeedGameView : public PlayItemEntryView {
public:
    // ---- designer data
    std::shared_ptr<const CoinCollectionSpeedAssetHelper> _coinCollectionSpeedAssetHelper;
    GameRankState _defaultState = GameRankState::None;
    engine::Ref<engine::Image> _dollarIcon1;
    engine::Ref<engine::Image> _dollarIcon2;
    engine::Ref<engine::Image> _dollarIcon3;

    virtual void SetState(GameRankState state);

protected:
    void OnEnable() override;
    void OnEntryUpdated() override;
};

// The badge with its speed in words; the words follow the language.
class UI_CoinSpeedGameViewWithText : public UI_CoinSpeedGameView {
public:
    // ---- designer data
    engine::Ref<engine::Text> _text;
    std::string _androidHyperKey = "coin_speed_hyper";
    std::string _androidFastKey = "coin_speed_fast";
    std::string _androidSlowKey = "coin_speed_slow";
    std::string _iosHyperKey;
    std::string _iosFastKey;
    std::string _iosSlowKey;

    void SetState(GameRankState state) override;
    std::optional<GameRankState> CurrentState() const { return _state; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyText();

    std::optional<GameRankState> _state;
    engine::ScopedSubscription _languageChanged;
};

// Holds an entry's badge: shown with the entry's state while the last status
// answer ranks the entry's item, hidden otherwise.
class UI_GameEntryCoinSpeed : public PlayItemEntryView {
public:
    // ---- designer data
    engine::Ref<UI_CoinSpeedGameView> _coinSpeedView;

protected:
    void OnEntryUpdated() override;
};

}  // namespace trelvik
