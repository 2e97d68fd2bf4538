#pragma once

#include <functional>

#include "app/earning/games/PlayItemEntry.h"
#include "app/records/remoteconfig/GameItemData.h"

namespace trelvik {

// The tile of one of the maker's games. A tap opens the game, or its install
// popup when it is missing or outdated; the first tap may show the
// notifications pre-prompt before that.
class GameEntry : public PlayItemEntry<GameItemData> {
public:
    // The base SetData, with IsUpdate (installed below the game's
    // min_supported_version) worked out before the views hear of it.
    void SetData(const GameItemData& data) override;

    // Bound to the entry's button.
    void OnGameButtonPressed();
    // Opens or installs the entry's game as it stands now.
    void OpenStoreOrGame();

    // Runs `open` after the notifications pre-prompt when `showPrePrompt`
    // holds and a notifications system is there, else at once.
    static void OpenAfterPrePrompt(bool showPrePrompt, std::function<void()> open);
    // Runs `open`, after the notifications pre-prompt on the first such tap
    // while notifications are not permitted and the new pre-prompt flow is
    // on; the pre-prompt is marked shown at once, so it is offered once.
    static void OpenAfterFirstPrePrompt(std::function<void()> open);
};

}  // namespace trelvik
