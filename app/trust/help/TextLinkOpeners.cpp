/*
 * Lays invisible buttons over a rich text, one for each link tag, and passes a tap to the
 * subclass, which decides what the link id means. Each frame the text is compared with the one
 * last built for; a difference removes the old regions and creates new ones. The click handlers
 * capture the opener, so it holds their subscriptions and drops them on rebuild and on
 * destruction.
 */
#include "app/trust/help/TextLinkOpeners.h"

#include <regex>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/trust/help/LocalizedLinks.h"
#include "app/trust/support/ContactUsHelper.h"
#include "app/trust/support/SupportButtons.h"
#include "app/trust/support/ZendeskSystem.h"
#include "app/ui/generic/ContactUsLocation.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/ui/Button.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

void UI_TextLinkRegion::DescribeOnScreen(engine::ScreenLine& line) const {
    line.kind = "Link";
    line.value = linkId;
    line.hasValue = true;
    line.tappable = true;
    line.hidesChildren = true;
}

std::vector<std::string> UI_TextLinkOpener::LinkIds(const std::string& text) {
    // The id may stand with or without quotes and ends at the first quote or closing bracket.
    // Repeated ids are kept, so each occurrence gets its own region.
    static const std::regex link(R"(<link=\"?([^\">]*)\"?>)");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1].str());
    return ids;
}

void UI_TextLinkOpener::Start() {
    if (auto* text = Object().GetComponent<engine::Text>()) Rebuild(text->text);
}

void UI_TextLinkOpener::Update() {
    auto* text = Object().GetComponent<engine::Text>();
    // Also makes the first build when the text component was not there yet in Start.
    if (text && (!_built || text->text != _builtFor)) Rebuild(text->text);
}

void UI_TextLinkOpener::OnDestroy() {
    _clicks.clear();
    ComplexComponent::OnDestroy();
}

void UI_TextLinkOpener::Rebuild(const std::string& text) {
    _built = true;
    _builtFor = text;
    _clicks.clear();
    // Loops over a copy of the child list, so destroying children cannot disturb the iteration.
    // Children that are not link regions stay.
    for (auto* child : std::vector<engine::SceneObject*>(Object().Children()))
        if (child->GetComponent<UI_TextLinkRegion>()) GetWorld().DestroyImmediate(child);
    const auto ids = LinkIds(text);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Side by side over the text, one equal share each.
        engine::Node* region = Object().CreateChild("Link_" + ids[i]);
        auto& rect = region->Rect();
        // With three ids, the region at index 1 spans the width from 1/3 to 2/3. The zero size
        // delta below adds nothing to that share.
        rect.anchorMin = {static_cast<float>(i) / ids.size(), 0};
        rect.anchorMax = {static_cast<float>(i + 1) / ids.size(), 1};
        rect.sizeDelta = {0, 0};
        auto& image = region->AddComponent<engine::Image>();
        image.color = {0, 0, 0, 0};
        auto& button = region->AddComponent<engine::Button>();
        region->AddComponent<UI_TextLinkRegion>().linkId = ids[i];
        // The id is captured by value because the local list is gone by the time of a tap.
        _clicks.push_back(button.onClick.SubscribeScoped([this, id = ids[i]] { OpenLink(id); }));
    }
}

void UI_TextLinkOpenerSimple::OnLinkOpen(const std::string& linkId) {
    LocalizedLinks::OpenSafe(LocalizedLinks::DecodeEntities(linkId));
}

void UI_GDPRLinkOpener::OnLinkOpen(const std::string& linkId) {
    std::optional<std::string> address;
    if (linkId == "link1")
        address = LocalizedLinks::TermsAddress();
    else if (linkId == "link2")
        address = LocalizedLinks::PrivacyPolicyAddress();
    else
        return;
    if (address) LocalizedLinks::OpenSafe(LocalizedLinks::DecodeEntities(*address));
}

void UI_ContactUsTextOpener::OnLinkOpen(const std::string& linkId) {
    if (linkId != "contact_us") return;
    // Without a support state set here, ContactSupport is called even when tickets are active.
    if (_supportState && ZendeskSystem::TicketsActive()) {
        _supportState->Activate(false);
        return;
    }
    UIButton_ContactSupport::ContactSupport();
}

void UI_TextLinkOpenContactUs::OnLinkOpen(const std::string& /*linkId*/) {
    // Stored before the popup is activated, so the location is already in place when the popup
    // opens.
    ContactUsLocation::location = location;
    if (_helpPopup) _helpPopup->Activate(false);
}

}  // namespace trelvik
