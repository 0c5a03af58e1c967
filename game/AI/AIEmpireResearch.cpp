#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <optional>

namespace
{
/// Invention completed for free when the empire's research points are unlimited.
const char* const UNLIMITED_FREE_INVENTIONS[] = {"Soc_bas02", "Soc_adv04", "Rob_bas04", "Soc_adv09"};
/// Invention that a network game with a small research-point limit does not research.
const char* const LIMITED_INVENTION = "Soc_Adv04";
constexpr int RESEARCH_LIMIT_FOR_ALL = 20000;
constexpr float UNLIMITED_RESEARCH_POINTS = -1;

CString LowerCase(CString text)
{
    text.MakeLower();
    return text;
}

int Difficulty()
{
    return cGameDataHolder::Get().m_Difficulty;
}

/// The number at `index`, truncated, or nothing when the item has no such value.
std::optional<int> NumberAt(const cIAItem& item, int index)
{
    if (!item.HasValue(index))
        return std::nullopt;
    return FloatToInt(item.GetFloat(index));
}

CString TranslatedName(const cInvention& invention)
{
    return AILog.IsEnabled() ? Translate(invention.m_Name.View()) : invention.m_Name;
}

/// The rest of the reason that a network game's limit gives, written while the local player has lost that game.
void LogWhyLimited(int limit)
{
    const cWorld* world = cWorld::GetIfExists();
    if (cGame::IsSinglePlayer() || !world || world->PeekWinLose() != cWorld::WIN_LOSE_LOST)
        return;
    AILog.Write("Mert Multiplayer...");
    AILog.Write(limit == -1                       ? "Mert Infinite RP..."
                : limit >= RESEARCH_LIMIT_FOR_ALL ? "ResearchPointLimit>=20000"
                                                  : "ResearchPointLimit<20000");
    AILog.Write(LIMITED_INVENTION);
}

bool IsSingleLevel()
{
    const cWorld* world = cWorld::GetIfExists();
    return world && world->m_SingleLevel;
}
} // namespace

CString cAIEmpire::ResearchListFile(const CString& race, const CString& list)
{
    return "Game_inf\\ResearchLists\\" + race + list + ".inf";
}

void cAIEmpire::RequireResearchLists(const cEmpire& empire, const cRace* race, const std::vector<CString>* levelLists)
{
    const cAIEmpire* ai = empire.GetAIEmpire();
    if (!ai)
        return;
    std::vector<CString> files = {ai->m_ResearchList};
    // A session draws one of the level's lists, "standard" where it names none, and a player's empire that the
    // computer takes over follows its race's occupancy list.
    if (race && IsPlainFileName(race->GetStringID().View()))
    {
        if (levelLists)
            for (const CString& list : levelLists->empty() ? std::vector<CString>{"standard"} : *levelLists)
                files.push_back(ResearchListFile(race->GetStringID(), list));
        files.push_back(ResearchListFile(race->GetStringID(), "occupancy"));
    }
    for (const CString& file : files)
        if (!file.IsEmpty() && IsPathBelowFolder(file.View()) && FileExists(file))
        {
            const cInfAnalyzer read(file); // For its faults alone.
        }
}

void cAIEmpire::ReadSuggestions()
{
    if (m_ResearchList.IsEmpty() || !IsPathBelowFolder(m_ResearchList.View()))
        return;
    std::optional<cInfAnalyzer> file;
    try
    {
        file.emplace(m_ResearchList);
    }
    catch (const cException&)
    {
        return;
    }
    const cIASection& root = file->GetRootSection();
    const cEmpire& owner = *m_OwnerEmpire;
    m_ResearchSuggestions.clear();

    if (const cIAItem* mode = root.GetItem("Mode"))
    {
        const CString wanted = LowerCase(mode->GetString());
        if (wanted == "occupancy")
        {
            m_WantMode = MODE_OCCUPANCY;
            SetMode(MODE_OCCUPANCY);
        }
        else if (wanted == "attackempire")
        {
            m_WantMode = MODE_ATTACK;
            if (const cIAItem* target = root.GetItem("AttackEmpire"))
                m_KillEmpireName = target->GetString();
            SetMode(MODE_ATTACK);
        }
    }

    for (const cIAItem& item : root.GetSectionOrEmpty("RESEARCHLIST").GetItems())
    {
        cInvention* invention = FindOwnInvention(item.GetName());
        if (!invention)
        {
            AILog.Write("Nem jo a megadott talalmanyazonosito %s %i Empire %s fejlesztesi sora %s talalmany.",
                        owner.m_Name, owner.m_EmpireID, m_ResearchList, item.GetName());
            continue;
        }
        if (invention->m_State == INVENTION_RESEARCHED)
            continue;
        AILog.Write("Jo a megadott talalmanyazonosito %s %i Empire %s fejlesztesi sora %s talalmany.", owner.m_Name,
                    owner.m_EmpireID, m_ResearchList, item.GetName());
        cAISuggestion entry;
        entry.m_Invention = invention;
        entry.m_InventionID = invention->GetID();
        entry.m_MinDifficulty = NumberAt(item, 0).value_or(0);
        m_ResearchSuggestions.push_back(entry);
    }

    for (const cIAItem& item : root.GetSectionOrEmpty("AI_PRODUCE").GetItems())
    {
        cInvention* invention = FindOwnInvention(item.GetName());
        if (!invention)
            continue;
        cAISuggestion entry;
        entry.m_Name = item.GetName();
        entry.m_Invention = invention;
        entry.m_InventionID = invention->GetID();
        entry.m_Order = NumberAt(item, 0).value_or(0);
        entry.m_Priority = NumberAt(item, 1).value_or(entry.m_Priority);
        entry.m_MinDifficulty = NumberAt(item, 2).value_or(entry.m_MinDifficulty);
        if (const std::optional<int> checked = NumberAt(item, 3))
            entry.m_AllowWhenShort = *checked == 0 ? 1 : 0;
        entry.m_MaxCount = NumberAt(item, 4).value_or(entry.m_MaxCount);
        entry.m_AllowWhenFull = NumberAt(item, 5).value_or(entry.m_AllowWhenFull);
        m_ProduceSuggestions.push_back(entry);
        AILog.Write("%s Empire %s Ajanlott egyseg: %s", owner.m_Name, m_ResearchList, LowerCase(item.GetName()));
    }

    for (const cIAItem& item : root.GetSectionOrEmpty("SPY_MISSION").GetItems())
    {
        cAISuggestion entry;
        entry.m_Name = item.GetName();
        entry.m_Priority = NumberAt(item, 0).value_or(0);
        entry.m_MinDifficulty = NumberAt(item, 1).value_or(entry.m_MinDifficulty);
        m_SpyMissionSuggestions.push_back(entry);
        AILog.Write("%s Empire %s Ajanlott Spy Mission: %s", owner.m_Name, m_ResearchList, item.GetName());
    }

    CompleteResearch();

    std::stable_sort(m_ProduceSuggestions.begin(), m_ProduceSuggestions.end(),
                     [](const cAISuggestion& a, const cAISuggestion& b) {
                         return a.m_Order != b.m_Order ? a.m_Order < b.m_Order : a.m_Priority > b.m_Priority;
                     });
    std::stable_sort(m_SpyMissionSuggestions.begin(), m_SpyMissionSuggestions.end(),
                     [](const cAISuggestion& a, const cAISuggestion& b) { return a.m_Priority > b.m_Priority; });
}

void cAIEmpire::RemoveResearched()
{
    // A record whose invention is gone (a load that named a vanished one) goes with the researched ones.
    std::erase_if(m_ResearchSuggestions, [](const cAISuggestion& entry) {
        return !entry.m_Invention || entry.m_Invention->m_State == INVENTION_RESEARCHED;
    });
}

bool cAIEmpire::IsAllowedAtDifficulty(const cAISuggestion& suggestion) const
{
    return !m_OwnerEmpire->IsComputerPlayer() || suggestion.m_MinDifficulty <= Difficulty();
}

void cAIEmpire::Complete(cInvention& invention)
{
    m_CompletedResearchPoints -= static_cast<float>(invention.GetResearchPrice());
    invention.SetState(INVENTION_RESEARCHED, true, false);
}

void cAIEmpire::CompleteResearch()
{
    cEmpire& owner = *m_OwnerEmpire;
    if (owner.IsComputerPlayer() && owner.m_ResearchPoints == UNLIMITED_RESEARCH_POINTS)
        for (const char* stringID : UNLIMITED_FREE_INVENTIONS)
        {
            cInvention* invention = FindOwnInvention(stringID);
            if (invention && invention->m_State == INVENTION_RESEARCHABLE &&
                static_cast<float>(invention->GetResearchPrice()) <= m_CompletedResearchPoints)
                Complete(*invention);
        }
    AILog.Write("Empire %s Completed Research Invention Starting. Difficulty: %i", owner.m_Name, Difficulty());
    if ((!owner.IsComputerPlayer() && !IsSingleLevel()) || m_ResearchSuggestions.empty())
        return;
    AILog.Write("Empire %s Ok, AI Controlled or Player Cheat Completed Research Invention Starting %f", owner.m_Name,
                m_CompletedResearchPoints);

    const auto completeLogged = [&](cInvention& invention, bool visible) {
        Complete(invention);
        AILog.Write(visible ? "Empire %s AI Completed Research Invention %s-%s Point: %i Maradek point: %5.0f"
                            : "Empire %s AI Completed Research Invention %s-%s NOT RESEARCHEBLE!! Point: %i "
                              "Maradek point: %5.0f",
                    owner.m_Name, invention.m_StringID, TranslatedName(invention), invention.GetResearchPrice(),
                    m_CompletedResearchPoints);
    };
    // A record left without its invention by a load cannot be followed; a researched one at the front ends the
    // pass in order, and the selective pass below takes what is still affordable.
    std::erase_if(m_ResearchSuggestions, [](const cAISuggestion& entry) { return !entry.m_Invention; });
    while (!m_ResearchSuggestions.empty())
    {
        const cAISuggestion& front = m_ResearchSuggestions.front();
        cInvention& invention = *front.m_Invention;
        if (static_cast<float>(invention.GetResearchPrice()) > m_CompletedResearchPoints ||
            invention.m_State != INVENTION_RESEARCHABLE)
            break;
        if (!invention.IsVisibleToPlayer() || !IsAllowedAtDifficulty(front))
            AILog.Write("Empire %s AI Completed Research Invention NOT RESEARCHABLE!!!!!!!!!!!!!", owner.m_Name);
        completeLogged(invention, true);
        RemoveResearched();
    }
    RemoveResearched();
    if (!m_ResearchSuggestions.empty())
    {
        AILog.Write("Empire %s Selective Completedresearch Invention Starting %f", owner.m_Name,
                    m_CompletedResearchPoints);
        for (const cAISuggestion& entry : m_ResearchSuggestions)
        {
            cInvention& invention = *entry.m_Invention;
            if (static_cast<float>(invention.GetResearchPrice()) <= m_CompletedResearchPoints &&
                invention.m_State == INVENTION_RESEARCHABLE && IsAllowedAtDifficulty(entry))
                completeLogged(invention, invention.IsVisibleToPlayer());
        }
    }
    RemoveResearched();
    AILog.Write("Empire %s Ok, AI Controlled or Player Cheat Completed Research Invention Ending %f", owner.m_Name,
                m_CompletedResearchPoints);
}

void cAIEmpire::ResearchSettings()
{
    PROFILE_SCOPE("AI", "Empire_ResearchSettings");
    cEmpire& owner = *m_OwnerEmpire;
    cResearch* research = owner.GetResearch();
    if (!research || research->IsBusy())
        return;
    AILog.Write("Empire %i %s AI Research from Inventionlist %s Hossza: %i Point: %f", owner.m_EmpireID, owner.m_Name,
                m_ResearchList, static_cast<int>(m_ResearchSuggestions.size()), owner.m_ResearchPoints);
    if (owner.m_ResearchPoints == 0 || m_ResearchSuggestions.empty())
        return;
    RemoveResearched();
    const int limit = cGameDataHolder::Get().m_ResearchLimit;
    const CString limited = LowerCase(LIMITED_INVENTION);
    cInvention* chosen = nullptr;
    for (const cAISuggestion& entry : m_ResearchSuggestions)
    {
        cInvention& invention = *entry.m_Invention;
        const int price = invention.GetResearchPrice();
        if ((static_cast<float>(price) > owner.m_ResearchPoints &&
             owner.m_ResearchPoints != UNLIMITED_RESEARCH_POINTS) ||
            entry.m_MinDifficulty > Difficulty())
        {
            AILog.Write("Empire %s AI Research from %s Inventionlist Nincs ra penze", owner.m_Name,
                        TranslatedName(invention));
            continue;
        }
        if (invention.m_State != INVENTION_RESEARCHABLE || !invention.IsVisibleToPlayer())
        {
            AILog.Write("Empire %s AI Research from Inventionlist %s Nem tudom fejleszteni", owner.m_Name,
                        TranslatedName(invention));
            continue;
        }
        if (limit != -1 && limit < RESEARCH_LIMIT_FOR_ALL && invention.m_StringID == limited)
        {
            AILog.Write("Empire %s AI Research from Inventionlist %s Nen tudom fejleszteni Multiban", owner.m_Name,
                        TranslatedName(invention));
            AILog.Write("Mert Multiplayer scenario..");
            if (AILog.IsEnabled())
                LogWhyLimited(limit);
            continue;
        }
        chosen = &invention;
        AILog.Write("Empire %s AI Research from Inventionlist %s Point: %i Maradek point: %5.0f", owner.m_Name,
                    TranslatedName(invention), price, owner.m_ResearchPoints - static_cast<float>(price));
        break;
    }
    m_Researching = chosen && chosen->m_State == INVENTION_RESEARCHABLE;
    if (!m_Researching)
        return;
    AILog.Write("Empire %s AI Research Final Invention %s Point: %i Maradek point: %5.0f", owner.m_Name,
                TranslatedName(*chosen), chosen->GetResearchPrice(),
                owner.m_ResearchPoints - static_cast<float>(chosen->GetResearchPrice()));
    chosen->StartResearch();
}
