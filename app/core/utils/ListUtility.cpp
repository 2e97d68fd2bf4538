#include "app/core/utils/ListUtility.h"

namespace trelvik {

std::vector<int> ListUtility::SelectRandomIntBySeed(int from, int to, int count, int seedValue) {
    std::vector<int> values;
    for (int value = from; value < to; ++value) {
        values.push_back(value);
    }
    return SelectRandomBySeed(values, count, seedValue);
}

}  // namespace trelvik
