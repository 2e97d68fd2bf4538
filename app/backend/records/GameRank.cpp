/*
 * Expands the record JSON macro for GameRank in one source file.
 */
#include "app/backend/records/GameRank.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(GameRank)

}  // namespace trelvik
