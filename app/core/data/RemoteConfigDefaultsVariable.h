#pragma once

#include <map>
#include <string>

#include "app/core/data/CustomSerializer.h"
#include "app/core/data/DataCacheVariable.h"

namespace trelvik {

// The build-time defaults of remote configuration: key to JSON value text.
class RemoteConfigDefaultsVariable
    : public DataCacheVariable<std::map<std::string, std::string>,
                               CustomSerializerJsonText<std::map<std::string, std::string>>> {
public:
    using DataCacheVariable::DataCacheVariable;
};

}  // namespace trelvik
