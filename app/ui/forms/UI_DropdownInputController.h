#pragma once

#include <optional>
#include <vector>

#include "app/ui/forms/DropdownElement.h"
#include "app/ui/forms/UI_InputController.h"

namespace trelvik {

// The controller of a drop-down field: the choices, in order, and the one
// selected (none at first).
class UI_DropdownInputController : public UI_InputController {
public:
    virtual const std::optional<DropdownElement>& SelectedElement() const { return _selectedElement; }
    virtual void SetSelectedElement(std::optional<DropdownElement> element) { _selectedElement = std::move(element); }
    virtual std::vector<DropdownElement> GetElements() const = 0;

protected:
    std::optional<DropdownElement> _selectedElement;
};

}  // namespace trelvik
