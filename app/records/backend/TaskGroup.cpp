#include "app/records/backend/TaskGroup.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(TaskData)
TRELVIK_DEFINE_RECORD_JSON(TaskGroup)

}  // namespace trelvik
