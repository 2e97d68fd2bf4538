/*
 * Works the answer out anew on each call and writes it to the object's active flag.
 */
#include "app/ui/conditional/UI_ConditionallyActive.h"

namespace trelvik {

void UI_ConditionallyActive::UpdateView() {
    bool show = _checkOption == ConditionCheckOption::AllConditionsMet ? AllConditionsMet() : AnyConditionsMet();
    if (auto* object = Component()) object->SetActive(show);
}

}  // namespace trelvik
