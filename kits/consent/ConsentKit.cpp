/*
 * Simulates a consent dialog: Initialize makes the kit ready, and the two layers share ShowLayer,
 * which turns the configured answer into an interaction. Delayed work goes through DeliverOnMain,
 * and CallOn picks the thread the app's callback runs on. The layers do not check for readiness.
 * The answered_ flag links the parts: a real answer sets it, ClearUserSession resets it, and
 * Status reads it.
 */
#include "kits/consent/ConsentKit.h"

#include <mutex>
#include <stdexcept>
#include <thread>

#include "kits/common/MainThreadDelivery.h"

namespace kits {

ConsentReadyStatus ConsentKit::Status() const {
    ConsentReadyStatus status;
    // A configured value wins. Otherwise a fresh kit reports true, false after an accepted layer,
    // and true again after ClearUserSession.
    status.shouldCollectConsent = shouldCollect_.value_or(!answered_);
    status.variant = variant_;
    return status;
}

namespace {
// Runs the call on the calling thread, or on a thread of its own that the
// caller waits for.
void CallOn(bool ownThread, const std::function<void()>& call) {
    // The join keeps the caller's locals alive while the thread uses them; the callers pass
    // lambdas that capture by reference.
    if (ownThread)
        std::thread(call).join();
    else
        call();
}
}  // namespace

void ConsentKit::Initialize(ReadyCallback onReady, ErrorCallback onError) {
    ++initializeCalls_;
    if (throwOnInitialize_) throw std::runtime_error("the consent kit failed to start");
    // A ready kit answers inside this call, on the caller's thread, ignoring the withhold, error,
    // delay and own-thread settings.
    if (ready_) {
        if (onReady) onReady(Status());
        return;
    }
    if (withholdInitialize_) return;
    if (initializeError_) {
        DeliverOnMain(initializeDelay_, [onError = std::move(onError), error = *initializeError_, own = ownThread_] {
            if (onError) CallOn(own, [&] { onError(error); });
        });
        return;
    }
    // The status is read when the answer is due, as the kit would report it then.
    DeliverOnMain(initializeDelay_, [weak = weak_from_this(), onReady = std::move(onReady)] {
        // The pending answer does not keep the kit alive and is dropped if the kit is gone. This
        // needs a kit owned by a shared_ptr; otherwise the weak pointer is empty.
        auto self = weak.lock();
        if (!self) return;
        // Set before the callback, so an Initialize call made from inside it takes the ready path.
        self->ready_ = true;
        const ConsentReadyStatus status = self->Status();
        if (onReady) CallOn(self->ownThread_, [&] { onReady(status); });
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
    // The interaction is fixed when the layer is shown; a later SetAnswer affects only later
    // layers.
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
        case ConsentAnswer::Close:
            interaction = ConsentInteraction::NoInteraction;
            break;
        case ConsentAnswer::None:
            return;  // the layer stays open
    }
    // Closing a layer is no answer: the kit still asks for consent afterwards.
    DeliverOnMain(answerDelay_,
                  [weak = weak_from_this(), interaction, onInteraction = std::move(onInteraction)] {
                      auto self = weak.lock();
                      if (!self) return;
                      if (interaction != ConsentInteraction::NoInteraction) self->answered_ = true;
                      if (onInteraction) CallOn(self->ownThread_, [&] { onInteraction(interaction); });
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
    // Installing null makes the next Consent() call create a default kit. References obtained
    // earlier do not keep the replaced kit alive.
    gKit = std::move(kit);
}

}  // namespace kits
