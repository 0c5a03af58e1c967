#include "bench/Support/Figure.h"
#include "bench/game/GUI/StarMap/StarmapFrames.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "tests/Support/Sandbox.h"

using namespace Testing;

namespace
{
/// The editor's controls that draw its grid, labels and mini-map.
constexpr const char* EDITOR_SCREEN = R"(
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

/// The editor over the star map, with every entity labelled: the frames that it draws over a level in the making.
class cEditorFrames : public cStarmapFrames
{
public:
    cEditorFrames() : cStarmapFrames(EDITOR_SCREEN, {"Editor"})
    {
        WriteFile("inf/editor.inf", "MinDimensions = -20000, -20000, -5000\nMaxDimensions = 20000, 20000, 5000\n"
                                    "GridSize = 20000, 20000\nGridRes = 20\n");
        cEditorScreen::Get().m_LabelMode = 1;
    }

    ~cEditorFrames() { cEditorScreen::Destroy(); }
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
