#pragma once

#include <string>

#include "app/ui/elements/ButtonElement.h"
#include "engine/events/Event.h"

namespace trelvik {

// A letter key of the preset selector: shows its letter in upper case and
// raises OnClick with it on a tap.
class TR_RCConfigLetter : public ButtonElement {
public:
    engine::Event<const std::string&> OnClick;

    void Init(const std::string& letter);
    const std::string& Letter() const { return _letter; }

protected:
    void OnButtonClick() override { OnClick.Raise(_letter); }

private:
    std::string _letter;
};

}  // namespace trelvik
