#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/conditions/BaseCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

// One user's hold on the conditions of a list of pairs (ConditionPair and the
// other pair records with a Condition field): Subscribe calls each named
// condition's Init, in list order, and adds the handler to its OnChanged;
// Unsubscribe removes each of those handlers by its own token and calls that
// condition's Destroy. A pair without a condition is logged on the UI channel
// as an error ("Null condition in <pair type> on object '<owner>'") and
// skipped. Subscribing again first lets go of the earlier hold.
class ConditionSubscriptions {
public:
    ConditionSubscriptions() = default;
    ConditionSubscriptions(const ConditionSubscriptions&) = delete;
    ConditionSubscriptions& operator=(const ConditionSubscriptions&) = delete;
    ConditionSubscriptions(ConditionSubscriptions&&) = default;
    ConditionSubscriptions& operator=(ConditionSubscriptions&&) = default;
    ~ConditionSubscriptions() = default;

    template <typename Pairs>
    void Subscribe(const Pairs& pairs, const std::function<void()>& handler, const char* pairType,
                   const std::string& owner) {
        Unsubscribe();
        _held = true;
        for (const auto& pair : pairs) {
            if (!pair.Condition) {
                LogNullCondition(pairType, owner);
                continue;
            }
            Add(*pair.Condition, handler);
        }
    }

    // Lets go of the conditions held (nothing when none are).
    void Unsubscribe();

    // Between Subscribe and Unsubscribe.
    bool IsHeld() const { return _held; }

    // The error text of a pair without a condition.
    static std::string NullConditionMessage(const char* pairType, const std::string& owner);
    static void LogNullCondition(const char* pairType, const std::string& owner);

private:
    void Add(BaseCondition& condition, const std::function<void()>& handler);

    std::vector<std::pair<BaseCondition*, engine::SubscriptionToken>> _entries;
    bool _held = false;
};

}  // namespace trelvik
