#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ui/forms/UI_DropdownInputController.h"
#include "app/ui/forms/UI_InputController.h"

namespace trelvik {

// The full name: at least `_requiredWordsCount` pieces when split at every
// single space (empty pieces count). Kept in storedFullName once valid.
class UI_FullNameInput : public UI_InputController {
public:
    // ---- designer data
    int _requiredWordsCount = 2;
    // Off in a form that only borrows the name (a review's): it still starts
    // from the stored one and validates alike, but keeps nothing.
    bool _storesValue = true;

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override;
    bool Validate() override;
    void SetDefaultValue() override;

    bool IsValid() const;

private:
    std::string _value;
};

// The age: asked only when the age and title are enabled and the age is not
// optional. Kept in storedAge as typed.
class UI_AgeInput : public UI_InputController {
public:
    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override;
    bool HasValue() const override;
    bool Validate() override;
    void SetDefaultValue() override;

    static bool IsRequired();

private:
    std::string _value;
};

// The title ("mr", "mrs", "ms"), asked when the age and title are enabled.
// The drop-down shows the localised titles; storedGender keeps the key.
class UI_TitleInput : public UI_DropdownInputController {
public:
    static constexpr std::array<const char*, 3> _titleKeys{"mr", "mrs", "ms"};

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override;
    bool HasValue() const override;
    bool Validate() override;
    void SetDefaultValue() override;
    std::vector<DropdownElement> GetElements() const override;

    static bool IsEnabled();

private:
    bool IsValid() const;
    std::string _value;
};

}  // namespace trelvik
