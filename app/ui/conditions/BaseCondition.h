#pragma once

#include "engine/events/Event.h"

namespace trelvik {

// An observable yes/no question about the app's state. Conditions are shared
// assets made once for the whole run: many components hold the same one. A
// user calls Init once before it first asks IsMet and subscribes to
// OnChanged, and Destroy once when it stops; several users each make their
// own pair of calls. OnChanged says only that the answer may have changed
// (listeners ask IsMet again); it is raised on the main thread.
class BaseCondition {
public:
    BaseCondition() = default;
    virtual ~BaseCondition() = default;
    BaseCondition(const BaseCondition&) = delete;
    BaseCondition& operator=(const BaseCondition&) = delete;

    engine::Event<> OnChanged;

    // Starts observing the sources that can change the answer.
    virtual void Init() = 0;
    // Stops observing them.
    virtual void Destroy() = 0;
    // The answer, computed from live state on every call.
    virtual bool IsMet() const = 0;
    // Whether the condition applies in this build at all. First-match lookups
    // skip pairs whose condition is not active; the combinators and the
    // conditional UI do not look at it.
    virtual bool IsActive() const { return true; }

protected:
    // Raises OnChanged when anything listens.
    void RaiseChanged();
};

}  // namespace trelvik
