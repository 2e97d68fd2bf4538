#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trelvik {

// A pool of reusable objects made by a creation function. Free elements sit
// on a stack: Get hands out the most recently released one first and makes
// new ones when the stack is empty.
//
// Releasing an element that is already free would later hand it to two
// users; such a release asserts in debug builds and is ignored otherwise
// (detected for element types that compare with ==, e.g. pointers).
template <class T>
class GenericPool {
public:
    using InstantiateElementFunc = std::function<T()>;

    virtual ~GenericPool() = default;

    // A free element; when there is none, the pool first grows by the extend
    // amount (at least one element).
    virtual T Get() {
        if (_stack.empty()) {
            Extend(std::max(_extendAmount, 1));
        }
        T element = std::move(_stack.back());
        _stack.pop_back();
        return element;
    }

    // Resets the element and puts it back on the stack.
    virtual void Release(T element) {
        if constexpr (std::equality_comparable<T>) {
            if (std::find(_stack.begin(), _stack.end(), element) != _stack.end()) {
                assert(false && "GenericPool: element released while already free");
                return;
            }
        }
        ResetElement(element);
        _stack.push_back(std::move(element));
    }

    // Puts an element in its free state; nothing in the base pool.
    virtual void ResetElement(T& element) { (void)element; }

    GenericPool& SetAmount(int amount) {
        _amount = amount;
        return *this;
    }
    void SetInstantiateElementFunc(InstantiateElementFunc instantiate) {
        _instantiateElementFunc = std::move(instantiate);
    }
    void SetExtendAmount(int extendAmount) { _extendAmount = extendAmount; }
    GenericPool& SetResetElementsWhenInstantiated(bool reset) {
        _resetElementsWhenInstantiated = reset;
        return *this;
    }

    // Makes the initial `amount` elements.
    void Initialize() {
        _stack.reserve(static_cast<std::size_t>(std::max(_amount, 0)));
        Extend(_amount);
    }

    // Makes `count` new free elements (reset first when so set). Throws
    // std::logic_error when the pool has no creation function.
    void Extend(int count) {
        if (count <= 0) {
            return;
        }
        if (!_instantiateElementFunc) {
            throw std::logic_error("GenericPool: no function to make elements with");
        }
        for (int i = 0; i < count; ++i) {
            T element = _instantiateElementFunc();
            if (_resetElementsWhenInstantiated) {
                ResetElement(element);
            }
            _stack.push_back(std::move(element));
        }
    }

    // The number of free elements.
    std::size_t FreeCount() const { return _stack.size(); }

protected:
    std::vector<T> _stack;
    int _amount = 1;
    int _extendAmount = 1;
    InstantiateElementFunc _instantiateElementFunc;
    bool _resetElementsWhenInstantiated = false;
};

}  // namespace trelvik
