/*
 * Builds the help popup's list from remote configuration and animates its items open and closed.
 * The content creates the items once and gives each its data, which raises a change event; the
 * text components below an item listen for it and pick the text for the current language. A tap
 * toggles an item between expanding, which first waits a frame to measure the answer, and
 * collapsing. Both directions share one tween sequence, and the old one is killed before the other
 * direction starts.
 */
#include "app/trust/help/UI_HelpPopup.h"

#include <utility>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/trust/help/LocalizedLinks.h"
#include "app/trust/support/ContactUsHelper.h"
#include "app/ui/elements/ButtonElement.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_HelpItem::Awake() {
    ComplexComponent::Awake();
    if (auto* button = Object().GetComponent<engine::Button>())
        _click = button->onClick.SubscribeScoped([this] { OnItemClicked(); });
}

void UI_HelpItem::OnDestroy() {
    _click.Reset();
    // The tween callbacks capture this item, so the sequence must not outlive it.
    _sequence.Kill();
    ComplexComponent::OnDestroy();
}

void UI_HelpItem::SetItem(HelpItem item, int index, bool isLast) {
    _item = std::move(item);
    _hasItem = true;
    _index = index;
    _isLast = isLast;
    // Raised last, because the listening texts read the item and its has-item flag while handling
    // the event.
    OnHelpItemChanged.Raise();
}

void UI_HelpItem::OnItemClicked() {
    PlayButtonSound("default_button_sound");
    // An expansion may still be waiting for its frame. Left running, it would resume after the
    // collapse and grow the closed item again.
    StopRoutine(_expandRoutine);
    if (_isExpanded) {
        Collapse();
        return;
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogEvent("help_popup_section_open", "section", std::to_string(_item.id));
    _expandRoutine = StartRoutine(Expand());
}

engine::Routine UI_HelpItem::Expand() {
    // Set before the wait, so a second tap within that frame already counts as a collapse.
    _isExpanded = true;
    // Switched on before the wait, so the answer can be laid out by the time it is measured.
    if (auto* mask = _infoTextMask.Get()) mask->SetActive(true);
    _sequence.Kill();
    // The answer's height is known once it has been laid out.
    co_await engine::NextFrame();
    // The nodes are looked up after the wait, since they may have gone during it.
    auto* container = _itemContainer.Get();
    if (!container) co_return;
    auto* info = _infoTextRect.Get();
    const float answer = info ? engine::RectUtility::LocalRect(*info).height : 0;
    _sequence = engine::Tweens::NewSequence(GetWorld());
    // With the default collapsed height of 140 and an answer 200 high, the target is 140 + 200 +
    // 25 = 365.
    _sequence.Append(engine::Tweens::Height(*container, _collapsedHeight + answer + kAnswerPadding, _expandDuration)
                         .OnUpdate([this] { RebuildLayout(); }));
    if (auto* arrow = _arrow.Get()) _sequence.Join(engine::Tweens::RotateZ(*arrow, 0, _expandDuration));
    // The last item grows at the end of the list, so the list scrolls along in the same time. The
    // accessors hold a reference instead of the pointer because the list may go away during the
    // tween.
    if (auto* scroll = _scroll.Get(); scroll && _isLast) {
        auto ref = engine::RefTo(scroll);
        _sequence.Join(engine::Tweens::Manager(GetWorld())
                           .To(
                               [ref] {
                                   auto* live = ref.Get();
                                   return live ? live->VerticalNormalizedPosition() : 0.0f;
                               },
                               [ref](float value) {
                                   if (auto* live = ref.Get()) live->SetVerticalNormalizedPosition(value);
                               },
                               0.0f, _expandDuration));
    }
}

void UI_HelpItem::Collapse() {
    _isExpanded = false;
    _sequence.Kill();
    auto* container = _itemContainer.Get();
    if (!container) return;
    _sequence = engine::Tweens::NewSequence(GetWorld());
    _sequence.Append(
        engine::Tweens::Height(*container, _collapsedHeight, _expandDuration).OnUpdate([this] { RebuildLayout(); }));
    if (auto* arrow = _arrow.Get()) _sequence.Join(engine::Tweens::RotateZ(*arrow, kCollapsedAngle, _expandDuration / 2));
    // The mask stays on until the item has shrunk, so the answer does not vanish at the start of
    // the animation.
    _sequence.OnComplete([this] {
        if (auto* mask = _infoTextMask.Get()) mask->SetActive(false);
    });
}

void UI_HelpItem::CollapseInstant() {
    if (!_isExpanded) return;
    _isExpanded = false;
    // Both a waiting expansion and a running tween have to end here, or either could overwrite the
    // height set below.
    StopRoutine(_expandRoutine);
    _sequence.Kill();
    if (auto* container = _itemContainer.Get()) {
        auto& rect = container->Rect();
        rect.sizeDelta.y = _collapsedHeight;
    }
    if (auto* mask = _infoTextMask.Get()) mask->SetActive(false);
    if (auto* arrow = _arrow.Get()) arrow->Rect().localRotationZ = kCollapsedAngle;
    RebuildLayout();
}

void UI_HelpItem::RebuildLayout() {
    // The rebuild starts at the parent so that the neighbouring items move as this one changes
    // height.
    engine::Node* root = Object().Parent() ? Object().Parent() : &Object();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
}

void UI_HelpItemText::Awake() {
    ComplexComponent::Awake();
    for (engine::Node* node = &Object(); node; node = node->Parent()) {
        if (auto* item = node->GetComponent<UI_HelpItem>()) {
            _onChanged = item->OnHelpItemChanged.SubscribeScoped([this] { Refresh(); });
            break;
        }
    }
}

void UI_HelpItemText::OnDestroy() {
    _onChanged.Reset();
    ComplexComponent::OnDestroy();
}

void UI_HelpItemText::Update() {
    // The language is polled here each frame; changes of the item arrive through its event
    // instead.
    if (ContactUsHelper::LanguageName() != _language) Refresh();
}

void UI_HelpItemText::Refresh() {
    const std::string language = ContactUsHelper::LanguageName();
    const bool languageChanged = !_language.empty() && language != _language;
    // Stored before the early return, otherwise Update would refresh every frame while no item is
    // set. An item set later still refreshes the text through its event.
    _language = language;
    UI_HelpItem* item = nullptr;
    for (engine::Node* node = &Object(); node && !item; node = node->Parent()) item = node->GetComponent<UI_HelpItem>();
    if (!item || !item->HasItem()) return;
    if (auto* text = Object().GetComponent<engine::Text>())
        text->SetText(LocalizedLinks::PickText(_isTitle ? item->Item().title : item->Item().info));
    // The open height was measured for the old language's answer, so the item closes. The first
    // refresh, with no language noted yet, does not count as a change.
    if (_isTitle && languageChanged) item->CollapseInstant();
}

void UI_HelpPopupContent::Activate() {
    UIBehaviourComponent::Activate();
    if (_isInitialized) return;
    // Keeps a reopened popup from adding the items a second time.
    _isInitialized = true;
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* content = _content.Get();
    if (!config || !content || !_itemTemplate) return;
    const auto& entries = config->help_texts.value;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        UI_HelpItem* item = _itemTemplate(content);
        if (!item) continue;
        // The last flag goes by the position in the configuration: of three entries, only index 2
        // gets it.
        item->SetItem(entries[i], static_cast<int>(i), i + 1 == entries.size());
        _instantiatedHelpItems.push_back(engine::RefTo(item));
    }
}

}  // namespace trelvik
