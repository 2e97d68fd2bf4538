#pragma once

// The row data of the generic lists lives with the records, so that backend
// records shown in a list can derive from it.
#include "app/records/ui/UI_GenericListItemData.h"
