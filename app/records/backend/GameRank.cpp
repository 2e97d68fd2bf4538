/*
 * Generates the JSON conversions of a game's rank from its VisitFields list.
 */
#include "app/records/backend/GameRank.h"

#include "app/records/backend/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(GameRank)

}  // namespace trelvik
