#include "kits/consent/ConsentKit.h"

#include <mutex>
#include <stdexcept>

#include "kits/common/MainThreadDelivery.h"

namespace kits {

ConsentReadyStatus ConsentKit::Status() const {
    ConsentReadyStatus status;
    status.shouldCollectConsent = shouldCollect_.value_or(!answered_);
    status.variant = variant_;
    return status;
}

void ConsentKit::Initialize(ReadyCallback onReady, ErrorCallback onError) {
    ++initializeCalls_;
    if (throwOnInitialize_) throw std::runtime_error("the consent kit failed to start");
    if (ready_) {
        if (onReady) onReady(Status());
        return;
    }
    if (withholdInitialize_) return;
    if (initializeError_) {
        DeliverOnMain(initializeDelay_, [onError = std::move(onError), error = *initializeError_] {
            if (onError) onError(error);
        });
        return;
    }
    // The status is read when the answer arrives, as the kit would report it then.
    DeliverOnMain(initializeDelay_, [weak = weak_from_this(), onReady = std::move(onReady)] {
        auto self = weak.lock();
        if (!self) return;
        self->ready_ = true;
        if (onReady) onReady(self->Status());
    });
}

void ConsentKit::ShowFirstLayer(InteractionCallback onInteraction) {
    ++firstLayerShown_;
    ShowLayer(std::move(onInteraction));
}

void ConsentKit::ShowSecondLayer(InteractionCallback onInteraction) {
    ++secondLayerShown_;
    ShowLayer(std::move(onInteraction));
}

void ConsentKit::ShowLayer(InteractionCallback onInteraction) {
    ConsentInteraction interaction = ConsentInteraction::NoInteraction;
    switch (answer_) {
        case ConsentAnswer::Accept:
            interaction = ConsentInteraction::AcceptAll;
            break;
        case ConsentAnswer::Refuse:
            interaction = ConsentInteraction::DenyAll;
            break;
        case ConsentAnswer::Granular:
            interaction = ConsentInteraction::Granular;
            break;
        case ConsentAnswer::None:
            return;  // the layer stays open
    }
    DeliverOnMain(answerDelay_,
                  [weak = weak_from_this(), interaction, onInteraction = std::move(onInteraction)] {
                      auto self = weak.lock();
                      if (!self) return;
                      self->answered_ = true;
                      if (onInteraction) onInteraction(interaction);
                  });
}

void ConsentKit::ClearUserSession() {
    ++clearSessionCalls_;
    answered_ = false;
}

namespace {
std::mutex gMutex;
std::shared_ptr<ConsentKit> gKit;
}  // namespace

ConsentKit& Consent() {
    std::lock_guard lock(gMutex);
    if (!gKit) gKit = std::make_shared<ConsentKit>();
    return *gKit;
}

void InstallConsent(std::shared_ptr<ConsentKit> kit) {
    std::lock_guard lock(gMutex);
    gKit = std::move(kit);
}

}  // namespace kits
