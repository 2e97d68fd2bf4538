#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/remoteconfig/IPresetSelector.h"
#include "app/trust/devtools/TR_RCConfigObject.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"

namespace trelvik {

// The testers' preset selector: the names of the games-manager backend's
// presets in a pooled list with a search field (case-insensitive
// containment). A tapped row is saved for the next start. Works on test
// devices only; elsewhere it switches itself off.
class TR_RCConfigsController : public Singleton<TR_RCConfigsController>, public IPresetSelector {
public:
    // ---- designer data
    // Builds one row (a TR_RCConfigObject on its root) under the parent.
    engine::Template _configObjectTemplate;
    engine::Ref<engine::Node> _content;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::InputField> _searchInput;
    int _visibleItemCount = 10;
    int _bufferCount = 2;
    float _itemHeight = 150;
    float _spacing = 10;

    void LoadConfigs() override;
    void FilterList(const std::string& text);
    void UpdateItems();
    void DeleteSavedConfigs();
    // Wipes every stored preference but the chosen preset, ends the consent
    // platform's session and quits the app.
    void KillApp();
    void PaintAllUnselected();

    // What the list completion does with an answer body (none: the request
    // failed); public for the list's own tests.
    void OnConfigsLoaded(const std::optional<std::string>& body, const std::string& error);

    const std::vector<std::string>& AllConfigs() const { return _allConfigs; }
    const std::vector<std::string>& FilteredConfigs() const { return _filteredConfigs; }
    int PoolSize() const { return _poolSize; }
    const std::vector<engine::Ref<TR_RCConfigObject>>& ItemPool() const { return _itemPool; }
    float Step() const { return _itemHeight + _spacing; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MakePool();

    int _poolSize = 0;
    std::vector<engine::Ref<TR_RCConfigObject>> _itemPool;
    std::vector<std::string> _allConfigs;
    std::vector<std::string> _filteredConfigs;
    int _currentStartIndex = -1;
    engine::ScopedSubscription _searchChanged;
    int _loadGeneration = 0;
};

}  // namespace trelvik
