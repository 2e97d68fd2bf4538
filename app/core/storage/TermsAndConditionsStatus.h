#pragma once

namespace trelvik {

// The user's answer to the terms (the member's spelling is kept as stored).
enum class TermsAndConditionsStatus { Unkown = 0, Accepted = 1, Declined = 2 };

}  // namespace trelvik
