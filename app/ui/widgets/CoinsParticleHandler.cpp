/*
 * Applies the material and column count to the particle effect when one of two events calls for
 * it. Start subscribes to both, and each leads to UpdateParticles, at once for the configuration
 * and a frame later for a successful conversion answer. OnDestroy drops both subscriptions, as
 * their callbacks hold a plain pointer to this component.
 */
#include "app/ui/widgets/CoinsParticleHandler.h"

#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/assets/MaterialLibrary.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

engine::Routine UpdateOnNextFrame(CoinsParticleHandler* handler) {
    co_await engine::NextFrame();
    handler->UpdateParticles();
}

}  // namespace

void CoinsParticleHandler::Start() {
    ComplexComponent::Start();
    if (auto* config = TR_RemoteConfigSystem::Instance())
        _remoteConfigInitialized = config->OnInitialized.SubscribeScoped([this] { UpdateParticles(); });
    if (auto* attribution = TR_AppsFlyerSystem::Instance())
        _conversionDataUpdated = attribution->OnConversionDataUpdated.SubscribeScoped([this](bool success) {
            // An unsuccessful answer changes nothing.
            if (success) StartRoutine(UpdateOnNextFrame(this));
        });
}

void CoinsParticleHandler::OnDestroy() {
    _conversionDataUpdated.Reset();
    _remoteConfigInitialized.Reset();
    ComplexComponent::OnDestroy();
}

void CoinsParticleHandler::UpdateParticles() {
    // Any update ends the wait for the configuration, even one that a conversion answer started.
    // The conversion subscription stays, so later answers still update the particles.
    _remoteConfigInitialized.Reset();
    const std::string& material = GetMaterialName();
    // Checked before anything is written, so a missing material leaves the effect with its old
    // material and columns together.
    if (!engine::MaterialLibrary::Exists(GetWorld().GetAssets(), material)) {
        TrelvikLogger::Log([material] { return "Material " + material + " could not be found."; }, LogSeverity::Error);
        return;
    }
    if (auto* particles = _particleSystem.Get()) {
        particles->sheetTilesX = GetColumns();
        particles->materialName = material;
    }
}

}  // namespace trelvik
