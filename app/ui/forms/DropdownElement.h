#pragma once

#include <functional>
#include <string>

namespace trelvik {

// One choice of a drop-down field: its id, the text shown (which is also the
// field's value) and, for a choice that is not selectable, what a tap does.
struct DropdownElement {
    int id = 0;
    std::string text;
    bool isSelected = false;
    bool interactable = true;
    std::function<void()> onClick;
};

}  // namespace trelvik
