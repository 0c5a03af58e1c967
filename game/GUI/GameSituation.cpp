#include "game/GUI/GameSituation.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessagesScreen.h"
#include "game/GameLogic/World.h"

namespace
{
bool IsInterfaceScreenActive(const char* name)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr;
    return screen && screen->m_Active;
}

/// The local player's live groups and planets, and those of them in a fight.
void CountUnits(const cEmpire& own, cMusicSituation& situation)
{
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (entity.GetOwner() != &own || !entity.IsAlive())
            continue;
        if (const auto* group = KindCast<cGroup>(&entity))
        {
            ++situation.m_Units;
            situation.m_Fighting += group->IsInCombat() ? 1 : 0;
        }
        else if (const auto* planet = KindCast<cPlanet>(&entity))
        {
            ++situation.m_Units;
            situation.m_Fighting += planet->IsUnderAttack() ? 1 : 0;
        }
    }
}
} // namespace

cMusicSituation cGameSituation::ForMusic()
{
    cMusicSituation situation;
    const cWorld* world = cWorld::GetIfExists();
    situation.m_HasWorld = world != nullptr;
    situation.m_StartScreen = IsInterfaceScreenActive("Start");
    situation.m_MissionEnd = MissionEnd;
    if (const cEmpire* own = world ? world->GetOwnEmpire() : nullptr)
    {
        CountUnits(*own, situation);
        situation.m_EnemyInRadar = own->IsEnemyInRadarRange();
    }
    return situation;
}

cSoundSituation cGameSituation::ForSound(const CString& language)
{
    cSoundSituation situation;
    const cWorld* world = cWorld::GetIfExists();
    situation.m_HasWorld = world != nullptr;
    situation.m_AnimationMode = cGuiHelper::Exists() && cGuiHelper::Get().IsStarmapAnimating();
    situation.m_Language = language;
    const cMessagesScreen* advisor = cMessagesScreen::GetIfExists();
    situation.m_AdvisorSpeaking = advisor && advisor->IsSpeechPlaying();
    if (const cEmpire* own = world ? world->GetOwnEmpire() : nullptr)
        if (const cRace* race = own->GetRace())
            situation.m_RaceId = race->GetStringID();
    return situation;
}
