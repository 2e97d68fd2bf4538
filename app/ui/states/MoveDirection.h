#pragma once

namespace trelvik {

// The side a popup or screen moves in from and out towards.
enum class MoveDirection : int {
    Top = 0,
    Right = 1,
    Bottom = 2,
    Left = 3,
};

}  // namespace trelvik
