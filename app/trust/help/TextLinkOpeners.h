#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/ui/ScreenText.h"

namespace trelvik {

class UIStateBase;
class UIStatePopup;

// The tappable region of one link of a rich text (`<link="id">...</link>`);
// the screen text shows it as `Link "id"`.
class UI_TextLinkRegion : public ComplexComponent, public engine::IScreenDescribable {
public:
    std::string linkId;
    void DescribeOnScreen(engine::ScreenLine& line) const override;
};

// A text whose links act when tapped. Each link gets a region of its own
// over the text (the headless text has no glyph layout to find the link
// under the pointer), rebuilt whenever the text changes; a tap on a region
// hands its id to OnLinkOpen.
class UI_TextLinkOpener : public ComplexComponent {
public:
    // The link ids of a rich text, in order.
    static std::vector<std::string> LinkIds(const std::string& text);
    // What a tap on the link does.
    void OpenLink(const std::string& linkId) { OnLinkOpen(linkId); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void OnLinkOpen(const std::string& /*linkId*/) {}

private:
    void Rebuild(const std::string& text);

    std::string _builtFor;
    bool _built = false;
    std::vector<engine::ScopedSubscription> _clicks;
};

// Opens the link id as an address ("&amp;" read as "&"), https and mailto only.
class UI_TextLinkOpenerSimple : public UI_TextLinkOpener {
protected:
    void OnLinkOpen(const std::string& linkId) override;
};

// "link1": the terms page, "link2": the privacy policy; other ids nothing.
class UI_GDPRLinkOpener : public UI_TextLinkOpener {
protected:
    void OnLinkOpen(const std::string& linkId) override;
};

// "contact_us": the support screen when tickets are on, else the support
// e-mail; other ids nothing.
class UI_ContactUsTextOpener : public UI_TextLinkOpener {
public:
    // ---- designer data: none uses the app-wide one.
    UIStateBase* _supportState = nullptr;

protected:
    void OnLinkOpen(const std::string& linkId) override;
};

// Any id: notes `location` as where the user asked for contact and opens the
// help popup.
class UI_TextLinkOpenContactUs : public UI_TextLinkOpener {
public:
    // ---- designer data
    UIStatePopup* _helpPopup = nullptr;
    std::string location;

protected:
    void OnLinkOpen(const std::string& linkId) override;
};

}  // namespace trelvik
