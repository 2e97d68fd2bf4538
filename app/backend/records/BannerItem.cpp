/*
 * Expands the record JSON macro for BannerTexts and BannerItem, which nests it.
 */
#include "app/backend/records/BannerItem.h"

#include "app/backend/records/RecordJson.h"

namespace trelvik {

TRELVIK_DEFINE_RECORD_JSON(BannerTexts)
TRELVIK_DEFINE_RECORD_JSON(BannerItem)

}  // namespace trelvik
