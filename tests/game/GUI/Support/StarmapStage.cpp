#include "tests/game/GUI/Support/StarmapStage.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"

#include <chrono>
#include <string>

namespace Testing
{
namespace
{
void WriteStarmapFiles()
{
    const std::string folder = "gfx/interface/starmap/";
    // The info panel as large as the game's, since it covers that much of the map.
    WriteTga(folder + "info0.tga", 280, 162);
    for (const std::string name : {"entityicons/jumpnode2",
                                   "entityicons/jumpnode3",
                                   "HeroKep0",
                                   "HeroKep1",
                                   "HeroKep2",
                                   "HeroKep3",
                                   "kanna",
                                   "rang1",
                                   "rang2",
                                   "rang3",
                                   "rang4",
                                   "rang5",
                                   "rang6",
                                   "rang7",
                                   "rang8",
                                   "rang9",
                                   "Gyartas_Icon",
                                   "Research_Icon",
                                   "Spy_Icon",
                                   "Under_Attack_Icon",
                                   "FromHQ"})
        WriteTga(folder + name + ".tga");
    WriteBoxModel("gfx/interface/screenselect/screenselect.bmod");
    for (const char* file :
         {"inf/Music.inf", "inf/cachedsounds.inf", "inf/sounds.inf", "inf/program.inf", "inf/mouse.inf"})
        WriteFile(file, ReadFile(SourceDirectory() / "content" / file));
}
} // namespace

cStarmapStage::cStarmapStage(std::string_view screens) : cVellocDriver(GetClock())
{
    WriteStarmapFiles();
    LoadInterface(screens);
    // The map must be there before its screen shows, or it misses the show.
    m_Map = &cStarmapScreen::Get();
    cWorld& world = m_Stage.GetWorld();
    m_System = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
    world.m_SolarSystems.push_back(m_System);
    m_System->SetSolarSystemID(0);
    world.m_ActiveCamera = m_System->GetCameraEntity();
}

cStarmapStage::~cStarmapStage()
{
    // No interface of the screens tells the map here of the entities that go with the level, so the map goes first,
    // while what it holds still stands.
    cStarmapScreen::Destroy();
}

void cStarmapStage::Settle()
{
    m_Stage.Step(std::chrono::milliseconds(50));
}

cGroup* cStarmapStage::FillGrid(int& placed, int ships, int perGroup)
{
    constexpr int ROW = 15;
    constexpr float SPACING = 500;
    cGroup* first = nullptr;
    for (; placed < ships; placed += perGroup)
    {
        const int n = placed / perGroup;
        const tVec3<float> place{static_cast<float>(n % ROW - ROW / 2) * SPACING,
                                 static_cast<float>(n / ROW - ROW / 2) * SPACING, 0};
        cGroup& group = m_Stage.MakeGroup(n % 2 ? m_Stage.Blue() : m_Stage.Red(), place, perGroup);
        if (!first)
            first = &group;
    }
    return first;
}

void cStarmapStage::Play(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        Step(std::chrono::milliseconds(10));
        NextFrame();
    }
}

cCameraEntity& cStarmapStage::Camera() const
{
    return *m_System->GetCameraEntity();
}

bool cStarmapStage::TipSays(std::string_view control, const char* text)
{
    const CString& tip = Control<cVellocControl>(CString(control)).GetToolTip().GetText();
    return tip == text || tip == cLanguageServer::Get().Translate(text);
}
} // namespace Testing
