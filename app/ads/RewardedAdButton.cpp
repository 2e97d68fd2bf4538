#include "app/ads/RewardedAdButton.h"
