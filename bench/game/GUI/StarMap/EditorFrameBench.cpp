#include "COMMON/Velloc/Controls/VellocScene.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/StarmapStage.h"

using namespace Testing;

namespace
{
constexpr int SHIPS_PER_GROUP = 5;
constexpr int FEW_SHIPS = 100;
constexpr int MANY_SHIPS = 1000;
constexpr int FRAMES_PER_RUN = 20;
constexpr int RUNS = 7;
constexpr int WARM_UP_FRAMES = 40;

/// The star map and, above it, the editor with the controls that draw its grid, labels and mini-map.
constexpr const char* SCREENS = R"(
    [GameViewport]
    {
        [MainScene] { type = "Scene" TwoDArea = 0, 0, 800, 600 Create = 0 }
        [DrawCallback] { type = "Text" TwoDArea = 0, 0, 800, 600 }
    }
    [Starmap]
    {
        [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 }
        [3dPosSelector] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [PosSelectorButton] { type = "Button" TwoDArea = 0, 0, 800, 600 Visible = 0 }
        [EntityName] { type = "Text" TwoDArea = 532, 10, 256, 20 }
        [SolarSystemName] { type = "Text" TwoDArea = 250, 8, 300, 24 }
        [PostDraw] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [EntityPopupMenu] { type = "PopupMenu" TwoDArea = 0, 0, 200, 20 }
    }
    [Editor]
    {
        [Background] { type = "Button" TwoDArea = 200, 0, 370, 580 }
        [CursorPos] { type = "Text" TwoDArea = 205, 584, 360, 14 }
        [SolarSystemName] { type = "EditField" TwoDArea = 606, 6, 186, 16 }
        [EntityListBox] { type = "ListBox" TwoDArea = 8, 20, 168, 200 }
        [BaseEntityListBox] { type = "ListBox" TwoDArea = 8, 248, 168, 164 }
        [PropEntityListBox] { type = "ListBox" TwoDArea = 606, 224, 172, 360 }
        [PropEntityEdit] { type = "EditField" TwoDArea = 606, 224, 172, 14 }
        [HeightValue] { type = "Text" TwoDArea = 570, 440, 30, 14 }
        [Changed] { type = "Text" TwoDArea = 606, 24, 90, 14 }
        [InfoBoxText] { type = "Text" TwoDArea = 606, 176, 186, 36 }
    })";

/// The editor over one solar system of the group stage, the camera looking down on a field of groups, with every
/// entity labelled: the frames that it draws over a level in the making.
class cEditorFrames : private cStarmapStage
{
public:
    cEditorFrames() : cStarmapStage(SCREENS)
    {
        WriteFile("inf/editor.inf", "MinDimensions = -20000, -20000, -5000\nMaxDimensions = 20000, 20000, 5000\n"
                                    "GridSize = 20000, 20000\nGridRes = 20\n");
        Camera().SetPointAndEye({0, 0, 0}, {-6000, 0, 9000});
        Screen("GameViewport").FindControl<cVellocScene>("MainScene")->SetScene(m_System->GetScene());
        for (const char* name : {"GameViewport", "Starmap", "Editor"})
            Screen(name).Activate();
        cEditorScreen::Get().m_LabelMode = 1;
        Move(tVec2<int>{400, 300});
    }

    ~cEditorFrames() { cEditorScreen::Destroy(); }

    /// Groups on a square grid around the point that the camera looks at, until there are that many ships.
    void FillTo(int ships)
    {
        for (; m_Ships < ships; m_Ships += SHIPS_PER_GROUP)
        {
            const int n = m_Ships / SHIPS_PER_GROUP;
            const tVec3<float> place{static_cast<float>(n % 15 - 7) * 500.0f, static_cast<float>(n / 15 - 7) * 500.0f,
                                     0};
            m_Stage.MakeGroup(n % 2 ? m_Stage.Blue() : m_Stage.Red(), place, SHIPS_PER_GROUP);
        }
        Settle();
        NextFrame(WARM_UP_FRAMES);
    }

    void Frames(int count) { NextFrame(count); }

private:
    int m_Ships = 0;
};
} // namespace

FIGURE(EditorFrameScales,
       "A star map frame under the solar-system editor, labels on, with 1,000 ships and with 100: time ratio",
       AtMost(12))
{
    cEditorFrames frames;
    frames.FillTo(FEW_SHIPS);
    const double few = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    frames.FillTo(MANY_SHIPS);
    const double many = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    return many / few;
}
