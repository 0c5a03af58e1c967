#pragma once

#include <string>
#include <string_view>

namespace Testing
{
/// The message box's screen as the game's description has it, its two buttons apart where a click finds each, for a
/// screen that asks the player something. `more` stands in it after the controls.
inline std::string MessageBoxScreen(std::string_view more = {})
{
    return R"(
    [Message]
    {
        [Text] { type = "Text" TwoDArea = 164, 250, 470, 90 }
        [Button1] { type = "Button" TwoDArea = 200, 350, 100, 30 }
        [Button2] { type = "Button" TwoDArea = 400, 350, 100, 30 }
        [Ok] { type = "Image" }
        [Cancel] { type = "Image" }
        [Yes] { type = "Image" }
        [No] { type = "Image" }
)" + std::string(more) +
           "    }";
}
} // namespace Testing
