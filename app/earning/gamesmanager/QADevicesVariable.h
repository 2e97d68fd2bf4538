#pragma once

#include <vector>

#include "app/core/data/CustomSerializer.h"
#include "app/core/data/DataCacheVariable.h"
#include "app/earning/gamesmanager/QADevice.h"

namespace trelvik {

// The build-time list of test devices, as JSON.
class QADevicesVariable
    : public DataCacheVariable<std::vector<QADevice>, CustomSerializerJsonText<std::vector<QADevice>>> {
public:
    using DataCacheVariable::DataCacheVariable;
};

}  // namespace trelvik
