#pragma once

#include <optional>
#include <string>

#include "app/balance/RewardSource.h"

namespace trelvik {

// One reward as the queue processes it; read-only once made.
class PendingReward {
public:
    PendingReward(int amount, RewardSource source, std::optional<std::string> metadata = std::nullopt)
        : _amount(amount), _source(source), _metadata(std::move(metadata)) {}

    int Amount() const { return _amount; }
    RewardSource Source() const { return _source; }
    const std::optional<std::string>& Metadata() const { return _metadata; }

    // "PendingReward(amount=1,250, source=Ads, meta=none)".
    std::string ToString() const;

private:
    int _amount;
    RewardSource _source;
    std::optional<std::string> _metadata;
};

}  // namespace trelvik
