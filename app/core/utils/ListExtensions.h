#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace trelvik {

struct ListExtensions {
    // Appends the item unless the list already holds an equal one.
    template <class T, class U>
    static void AddUnique(std::vector<T>& list, const U& item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
};

struct ArrayExtensions {
    // True when an element equals the item.
    template <class Range, class T>
    static bool Contains(const Range& array, const T& item) {
        return std::find(std::begin(array), std::end(array), item) != std::end(array);
    }
};

}  // namespace trelvik
