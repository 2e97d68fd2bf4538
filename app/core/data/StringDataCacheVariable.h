#pragma once

#include <string>

#include "app/core/data/CustomSerializer.h"
#include "app/core/data/DataCacheVariable.h"

namespace trelvik {

// A text kept as it is (the games-manager build's commit hash).
class StringDataCacheVariable : public DataCacheVariable<std::string, CustomSerializerString> {
public:
    using DataCacheVariable::DataCacheVariable;
};

}  // namespace trelvik
