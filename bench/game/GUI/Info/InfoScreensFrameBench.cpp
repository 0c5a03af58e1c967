#include "bench/Support/Figure.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Ships/Group.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GUI/Info/SquadInfoScreen.h"
#include "game/GameLogic/World.h"
#include "tests/game/GUI/Support/StarmapStage.h"

using namespace Testing;

namespace
{
constexpr int SHIPS_PER_GROUP = 5;
constexpr int FEW_SHIPS = 100;
constexpr int MANY_SHIPS = 1000;
constexpr int FRAMES_PER_RUN = 50;
constexpr int RUNS = 7;

constexpr const char* SCREENS = R"(
    [Starmap] { [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [EmpireInfo]
    {
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [EmpireText] { type = "LongText" TwoDArea = 207, 58, 375, 318 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 586, 72, 14, 290 }
        [BekeGomb] { type = "Button" TwoDArea = 636, 120, 132, 32 }
        [SemlegesGomb] { type = "Button" TwoDArea = 636, 166, 132, 32 }
        [HaboruGomb] { type = "Button" TwoDArea = 636, 212, 132, 32 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
    }
    [SquadInfo]
    {
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [GroupName] { type = "EditField" TwoDArea = 250, 42, 300, 22 }
        [InfoText] { type = "LongText" TwoDArea = 526, 244, 218, 286 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 748, 258, 14, 258 }
        [HeroText] { type = "Text" TwoDArea = 44, 282, 228, 70 }
        [HeroName] { type = "Text" TwoDArea = 44, 244, 228, 34 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
        [Button1] { type = "Button" TwoDArea = 0, 0, 10, 10 }
        [Button2] { type = "Button" TwoDArea = 0, 0, 10, 10 }
        [Button3] { type = "Button" TwoDArea = 0, 0, 10, 10 }
        [Button4] { type = "Button" TwoDArea = 0, 0, 10, 10 }
        [Button5] { type = "Button" TwoDArea = 0, 0, 10, 10 }
        [Button6] { type = "Button" TwoDArea = 0, 0, 10, 10 }
    })";

/// The empire and squad screens' work of a frame over a field of groups of both empires of the group stage: the
/// empire screen's heads and its page of the player's empire, the squad screen's lists and the page of its first
/// squad. The 3D view is drawn by the scene and left out.
class cInfoFrames : private cStarmapStage
{
public:
    cInfoFrames() : cStarmapStage(SCREENS)
    {
        cEmpireInfoScreen::Get();
        cSquadInfoScreen::Get();
    }

    ~cInfoFrames()
    {
        cEmpireInfoScreen::Destroy();
        cSquadInfoScreen::Destroy();
    }

    void FillTo(int ships)
    {
        cGroup* first = FillGrid(m_Ships, ships, SHIPS_PER_GROUP);
        if (!m_FirstGroup)
            m_FirstGroup = first;
        Settle();
        cAIManager::Get().Rebuild();
    }

    void Frames(int count)
    {
        cEmpireInfoScreen& empire = cEmpireInfoScreen::Get();
        cSquadInfoScreen& squad = cSquadInfoScreen::Get();
        for (int i = 0; i < count; ++i)
        {
            empire.UpdateHeads();
            benchmark::DoNotOptimize(empire.BuildPage(m_Stage.Red()));
            squad.RefreshGroupList();
            squad.RefreshHeroList();
            benchmark::DoNotOptimize(squad.BuildPage(*m_FirstGroup));
        }
    }

private:
    int m_Ships = 0;
    cGroup* m_FirstGroup = nullptr;
};
} // namespace

FIGURE(InfoScreensFrameScales,
       "The empire and squad screens' work of a frame with 1,000 ships and with 100: time ratio", AtMost(2))
{
    cInfoFrames frames;
    frames.FillTo(FEW_SHIPS);
    const double few = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    frames.FillTo(MANY_SHIPS);
    const double many = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    return many / few;
}
