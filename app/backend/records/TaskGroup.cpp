/*
 * Expands the record JSON macro for TaskData and TaskGroup together.
 */
#include "app/backend/records/TaskGroup.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(TaskData)
TRELVIK_DEFINE_RECORD_JSON(TaskGroup)

}  // namespace trelvik
