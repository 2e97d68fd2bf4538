/*
 * Lists the remote config presets with a small pool of rows that is moved along as the user
 * scrolls. LoadConfigs requests the names, OnConfigsLoaded stores them and sizes the visible part,
 * and FilterList narrows them and has UpdateItems bind the rows. Update then rebinds the rows
 * whenever the first visible index changes.
 */
#include "app/trust/devtools/TR_RCConfigsController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/UnicodeCase.h"
#include "app/earning/gamesmanager/GamesManagerPresets.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"
#include "kits/KitRegistry.h"

namespace trelvik {

void TR_RCConfigsController::Start() { MakePool(); }

// Called from Start and again from LoadConfigs, which may run first; once the pool has a row,
// further calls do nothing.
void TR_RCConfigsController::MakePool() {
    if (!_itemPool.empty() || !_configObjectTemplate) return;
    auto* content = _content.Get();
    if (!content) return;
    for (int i = 0; i < _visibleItemCount + _bufferCount; ++i) {
        engine::Node* made = nullptr;
        GetWorld().Build([&] { made = _configObjectTemplate(content); });
        auto* row = made ? made->GetComponent<TR_RCConfigObject>() : nullptr;
        if (!row) continue;
        made->SetActive(false);
        _itemPool.push_back(engine::RefTo(row));
    }
}

void TR_RCConfigsController::OnEnable() {
    Singleton<TR_RCConfigsController>::OnEnable();
    if (!GamesManagerSystem::OnTestDevice()) {
        Object().SetActive(false);
        return;
    }
    // An empty list also stops Update, so the hidden rows stay hidden until a load succeeds.
    _allConfigs.clear();
    for (auto& row : _itemPool)
        if (auto* live = row.Get()) live->Object().SetActive(false);
    if (auto* input = _searchInput.Get())
        _searchChanged = input->onValueChanged.SubscribeScoped([this](const std::string& text) { FilterList(text); });
}

void TR_RCConfigsController::OnDisable() {
    _searchChanged.Reset();
    Singleton<TR_RCConfigsController>::OnDisable();
}

void TR_RCConfigsController::Update() {
    if (!_allConfigs.empty()) UpdateItems();
}

void TR_RCConfigsController::LoadConfigs() {
    if (!GamesManagerSystem::OnTestDevice()) return;
    MakePool();
    // A newer request makes older answers stale: if request 2 starts before answer 1 arrives,
    // answer 1 is dropped because 1 no longer equals the current generation.
    const int generation = ++_loadGeneration;
    auto self = engine::RefTo(this);
    GamesManagerPresets::RequestList([self, generation](const GamesManagerPresets::Answer& answer) {
        auto* live = self.Get();
        if (!live || generation != live->_loadGeneration) return;
        live->OnConfigsLoaded(answer.body, answer.error);
    });
}

// A missing body, malformed JSON and JSON that is not a list of strings all end in the catch
// below, which reports to the console and the crash reports. An empty body or a JSON null counts
// as an empty list.
void TR_RCConfigsController::OnConfigsLoaded(const std::optional<std::string>& body, const std::string& error) {
    try {
        if (!body) throw std::runtime_error(error.empty() ? std::string("the request failed") : error);
        std::vector<std::string> names;
        if (!body->empty()) {
            const auto parsed = nlohmann::json::parse(*body);
            if (!parsed.is_null()) names = parsed.get<std::vector<std::string>>();
        }
        // Replaced only after parsing has succeeded, so a failed load leaves the earlier names in
        // place.
        _allConfigs = std::move(names);
        _filteredConfigs = _allConfigs;
        // Set without notifying, since a notification would run the filter before the row count
        // below is known.
        if (auto* input = _searchInput.Get()) input->SetTextWithoutNotify("");
        float viewport = 0;
        if (auto* scroll = _scrollRect.Get()) viewport = engine::RectUtility::Size(*scroll->Viewport()).y;
        // The extra row covers the one partly scrolled in: a viewport of 500 with items of 100
        // gives 5 + 1 = 6 rows.
        const int fits = static_cast<int>(std::ceil(viewport / _itemHeight)) + 1;
        _poolSize = std::min(fits, static_cast<int>(_allConfigs.size()));
        FilterList("");
    } catch (const std::exception& e) {
        const std::string message = std::string("Failed to load remote config presets: ") + e.what();
        if (auto console = kits::Registry::Console()) console->Write(kits::ConsoleLevel::Error, message);
        kits::Registry::CrashReports()->RecordException(kits::NonFatalReport{"PresetListException", message, {}});
    }
}

// Keeps the names that contain the text, ignoring case and in their loaded order. Empty text is
// found in every name, so it restores the full list.
void TR_RCConfigsController::FilterList(const std::string& text) {
    const std::string wanted = UnicodeCase::ToLower(text);
    _filteredConfigs.clear();
    for (const auto& name : _allConfigs)
        if (UnicodeCase::ToLower(name).find(wanted) != std::string::npos) _filteredConfigs.push_back(name);
    if (auto* content = _content.Get()) {
        // The height covers all matches and not just the pooled rows, so the scroll range is
        // right; with no match it is still one step high.
        const float height = Step() * static_cast<float>(std::max<std::size_t>(_filteredConfigs.size(), 1));
        content->Rect().sizeDelta.y = height;
        content->Rect().anchoredPosition.y = 0;
    }
    // No real index is -1, so UpdateItems cannot return early and binds the new matches even when
    // the first row is still 0.
    _currentStartIndex = -1;
    UpdateItems();
}

// Binds pool row i to match first + i and places it at that match's own offset. With a step of 100
// and a position of 250, first is 2, and pool row 0 shows match 2 at y = -200.
void TR_RCConfigsController::UpdateItems() {
    auto* content = _content.Get();
    const float position = content ? content->Rect().anchoredPosition.y : 0.f;
    const int filtered = static_cast<int>(_filteredConfigs.size());
    const int rows = std::min(static_cast<int>(_itemPool.size()), _poolSize);
    int first = static_cast<int>(std::floor(position / Step()));
    // Stops at the last full set of rows: 20 matches and 6 rows allow at most 14. Scrolling past
    // either end stays in range.
    first = std::clamp(first, 0, std::max(0, filtered - rows));
    if (first == _currentStartIndex) return;
    _currentStartIndex = first;
    for (int i = 0; i < static_cast<int>(_itemPool.size()); ++i) {
        auto* row = _itemPool[i].Get();
        if (!row) continue;
        const int index = first + i;
        // Rows beyond the visible count or the last match are hidden, so a short result leaves no
        // old names on screen.
        if (i < rows && index < filtered) {
            row->Object().SetActive(true);
            row->Init(_filteredConfigs[index], -static_cast<float>(index) * Step());
        } else {
            row->Object().SetActive(false);
        }
    }
}

void TR_RCConfigsController::PaintAllUnselected() {
    for (auto& row : _itemPool)
        if (auto* live = row.Get()) live->SetSelected(false);
}

void TR_RCConfigsController::DeleteSavedConfigs() {
    GetWorld().Prefs().DeleteKey(TR_RemoteConfigSystem::kSAVED_PRESET_NAME);
    PaintAllUnselected();
}

// Wipes the stored preferences and the consent session and then quits, keeping only the chosen
// preset for the next start.
void TR_RCConfigsController::KillApp() {
    auto& prefs = GetWorld().Prefs();
    // Read before DeleteAll, which removes this key too.
    const std::string name = prefs.GetString(TR_RemoteConfigSystem::kSAVED_PRESET_NAME);
    prefs.DeleteAll();
    // An empty name is not written back, so the key stays absent when no preset was chosen.
    if (!name.empty()) prefs.SetString(TR_RemoteConfigSystem::kSAVED_PRESET_NAME, name);
    if (auto* consent = ConsentManagementSystem::Instance()) consent->ClearUserSession();
    GetWorld().Quit();
}

}  // namespace trelvik
