#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ParticleEffect.h"

namespace trelvik {

// Gives the coin particles this platform's material and sheet once remote
// configuration is ready, and again after a conversion answer arrives.
class CoinsParticleHandler : public ComplexComponent {
public:
    // ---- designer data
    std::string _androidMaterial;
    int _androidColumns = 1;
    std::string _iOSMaterial;
    int _iOSColumns = 1;
    engine::Ref<engine::ParticleEffect> _particleSystem;

    const std::string& GetMaterialName() const { return _androidMaterial; }
    int GetColumns() const { return _androidColumns; }

    void UpdateParticles();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _remoteConfigInitialized;
    engine::ScopedSubscription _conversionDataUpdated;
};

}  // namespace trelvik
