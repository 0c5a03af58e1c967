#pragma once

#include <string>
#include <string_view>

namespace Testing
{
/// A description of the statistics screen and the mission-end screen over it, with the controls that the game's
/// layout gives them, after the screens `below` and each with its hot keys (`statKeys`, `winKeys`) first.
inline std::string MissionEndScreens(std::string_view below, std::string_view statKeys = {},
                                     std::string_view winKeys = {})
{
    std::string screens(below);
    screens += "\n[Stat]\n{\n";
    screens += statKeys;
    screens += R"(
        [EmpireButton] { type = "Button" TwoDArea = 490, 0, 280, 40 }
        [ExitButton] { type = "Button" TwoDArea = 40, 548, 150, 37 }
    }
    [Win]
    {
)";
    screens += winKeys;
    screens += R"(
        [Veil] { type = "Image" }
        [HatterWin] { type = "Image" }
        [HatterLoose] { type = "Image" }
        [HatterBrief] { type = "Image" }
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [Text] { type = "Text" TwoDArea = 170, 150, 460, 270 }
        [BriefText] { type = "Text" TwoDArea = 170, 100, 460, 380 }
        [Button1] { type = "Button" TwoDArea = 0, 0, 10, 10 Visible = 0 }
        [ButtonRestart] { type = "Button" TwoDArea = 0, 0, 10, 10 Visible = 0 }
        [ButtonLoad] { type = "Button" TwoDArea = 0, 0, 10, 10 Visible = 0 }
        [ButtonExit] { type = "Button" TwoDArea = 0, 0, 10, 10 Visible = 0 }
        [Ok] { type = "Image" }
        [ImageRestart] { type = "Image" }
        [ImageLoad] { type = "Image" }
        [ImageExit] { type = "Image" }
    })";
    return screens;
}
} // namespace Testing
