#pragma once

#include <memory>

namespace engine {

namespace detail {
// Shared between an object and the weak references to it; cleared when the
// object is destroyed.
struct LifeToken {
    void* target = nullptr;
};
}  // namespace detail

// A weak reference to a scene object or component: it reads as null once the
// target is destroyed, like an engine object reference compared to null.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<detail::LifeToken> token) : target_(target), token_(std::move(token)) {}

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.Get()), token_(other.Token()) {}

    T* Get() const { return token_ && token_->target ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::shared_ptr<detail::LifeToken>& Token() const { return token_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
