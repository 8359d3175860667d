#pragma once

// What a player asks of an open menu, from the keys (arrows, Enter or Space, Backspace) or a gamepad
// (d-pad or left stick, A, B). Left and Right change the value of the selected row.
enum class MenuCommand { Up, Down, Left, Right, Accept, Back };
