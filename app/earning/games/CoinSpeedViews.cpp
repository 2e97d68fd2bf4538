/*
 * Shows how fast a game earns coins, using the ranks in the server's last status answer. On an
 * entry update the views look up the item's id with FindGameRank and pass the state to SetState,
 * which sets the icons and, in the text variant, the words. UI_GameEntryCoinSpeed drives a
 * separate badge and also switches it on or off.
 */
#include "app/earning/games/CoinSpeedViews.h"

#include "app/backend/Server.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

std::optional<GameRank> FindGameRank(const std::string& id) {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus() || !server->ResponseCheckStatus()->game_ranks) return std::nullopt;
    // The first match wins if an id is listed twice.
    for (const auto& rank : *server->ResponseCheckStatus()->game_ranks)
        if (rank.bundle_id == id) return rank;
    return std::nullopt;
}

void UI_CoinSpeedGameView::SetState(GameRankState state) {
    const std::string* sprite = _coinCollectionSpeedAssetHelper ? &_coinCollectionSpeedAssetHelper->GetSprite(state) : nullptr;
    // Slow gives true, false, false; Fast gives true, true, false; Hyper lights all three.
    const bool shown[] = {true, state != GameRankState::Slow, state == GameRankState::Hyper};
    const engine::Ref<engine::Image>* icons[] = {&_dollarIcon1, &_dollarIcon2, &_dollarIcon3};
    for (int i = 0; i < 3; ++i) {
        auto* icon = icons[i]->Get();
        if (!icon) continue;
        icon->Object().SetActive(shown[i]);
        if (sprite) icon->sprite = *sprite;
    }
}

void UI_CoinSpeedGameView::OnEnable() {
    PlayItemEntryView::OnEnable();
    if (_defaultState != GameRankState::None) SetState(_defaultState);
}

void UI_CoinSpeedGameView::OnEntryUpdated() {
    auto* entry = Entry();
    if (!entry || !entry->BaseData()) return;
    // Without a rank the badge keeps the state it had, so a default set on enable stays visible.
    if (auto rank = FindGameRank(entry->BaseData()->Id())) SetState(rank->state);
}

void UI_CoinSpeedGameViewWithText::SetState(GameRankState state) {
    UI_CoinSpeedGameView::SetState(state);
    // Remembered so that a language change can rebuild the words without a new SetState call.
    _state = state;
    ApplyText();
}

void UI_CoinSpeedGameViewWithText::ApplyText() {
    auto* text = _text.Get();
    if (!text || !_state) return;
    const std::string& key = *_state == GameRankState::Fast   ? _androidFastKey
                             : *_state == GameRankState::Slow ? _androidSlowKey
                                                              : _androidHyperKey;
    text->text = LocalizationSystem::Localize(key);
}

void UI_CoinSpeedGameViewWithText::OnEnable() {
    if (auto* storage = StorageSystem::Instance())
        _languageChanged = storage->storedCurrentLanguage.OnValueChanged.SubscribeScoped([this] { ApplyText(); });
    UI_CoinSpeedGameView::OnEnable();
}

void UI_CoinSpeedGameViewWithText::OnDisable() {
    // The callback captures this, so the subscription is dropped while the view is disabled;
    // OnEnable subscribes again.
    _languageChanged.Reset();
    UI_CoinSpeedGameView::OnDisable();
}

void UI_GameEntryCoinSpeed::OnEntryUpdated() {
    auto* view = _coinSpeedView.Get();
    if (!view) return;
    auto* entry = Entry();
    std::optional<GameRank> rank;
    if (entry && entry->BaseData()) rank = FindGameRank(entry->BaseData()->Id());
    // Activation comes before SetState: if it triggers the view's OnEnable, that may apply
    // _defaultState, and the ranked state has to win.
    view->Object().SetActive(rank.has_value());
    if (rank) view->SetState(rank->state);
}

}  // namespace trelvik
