/*
 * Keeps each condition and its handler's token in one entry, so that every Init made here can be
 * matched by one Destroy.
 */
#include "app/ui/conditions/ConditionSubscriptions.h"

#include "app/core/logging/ChannelLoggers.h"

namespace trelvik {

void ConditionSubscriptions::Add(BaseCondition& condition, const std::function<void()>& handler) {
    // Init precedes the subscription, so a change raised inside it does not reach the handler
    // being added. A condition listed twice gets two entries, and its change runs the handler
    // twice.
    condition.Init();
    _entries.emplace_back(&condition, condition.OnChanged.Subscribe(handler));
}

void ConditionSubscriptions::Unsubscribe() {
    // The list is emptied before the loop, so a nested call made from a Destroy finds nothing to
    // release twice.
    auto entries = std::move(_entries);
    _entries.clear();
    _held = false;
    for (auto& [condition, token] : entries) {
        condition->OnChanged.Unsubscribe(token);
        condition->Destroy();
    }
}

std::string ConditionSubscriptions::NullConditionMessage(const char* pairType, const std::string& owner) {
    return std::string("Null condition in ") + pairType + " on object '" + owner + "'";
}

void ConditionSubscriptions::LogNullCondition(const char* pairType, const std::string& owner) {
    UILogger::Log([pairType, owner] { return NullConditionMessage(pairType, owner); }, LogSeverity::Error);
}

}  // namespace trelvik
