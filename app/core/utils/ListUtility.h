#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace trelvik {

struct ListUtility {
    // A seeded selection: the same list, count and seed always give the same
    // result, on every device and build.
    //
    // The generator is std::mt19937 (32-bit Mersenne Twister, whose output
    // sequence the C++ standard fixes) seeded with the seed's 32-bit pattern.
    // Each element, in list order, takes the generator's next raw 32-bit
    // output as its key; the elements are ordered by key (equal keys keep
    // list order) and the first `count` are returned as a new list. A count
    // at or below 0 gives an empty list, one beyond the list the whole
    // reordered list.
    template <class T>
    static std::vector<T> SelectRandomBySeed(const std::vector<T>& list, int count, int seed) {
        std::mt19937 generator(static_cast<std::uint32_t>(seed));
        std::vector<std::pair<std::uint32_t, std::size_t>> keyed;
        keyed.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            keyed.emplace_back(static_cast<std::uint32_t>(generator()), i);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t take = count <= 0 ? 0 : std::min(keyed.size(), static_cast<std::size_t>(count));
        std::vector<T> selected;
        selected.reserve(take);
        for (std::size_t i = 0; i < take; ++i) {
            selected.push_back(list[keyed[i].second]);
        }
        return selected;
    }

    // `count` distinct integers of from, from + 1, ..., to - 1, picked by
    // SelectRandomBySeed with the seed.
    static std::vector<int> SelectRandomIntBySeed(int from, int to, int count, int seedValue);
};

}  // namespace trelvik
