#pragma once

namespace trelvik {

// The user's decision on the terms and on tracking, as it is stored.
enum class TermsAndConditionsStatus { Unkown = 0, Accepted = 1, Declined = 2 };

}  // namespace trelvik
