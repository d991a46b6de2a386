// The mouse button of a press or click, as window logic sees it.
#pragma once

namespace zarv {

// Middle stands for every button other than the left and the right one.
enum class MouseButton { Left, Right, Middle };

}  // namespace zarv
