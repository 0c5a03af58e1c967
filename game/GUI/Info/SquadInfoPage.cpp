#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/HeroPosts.h"
#include "game/GUI/Info/SquadInfoScreen.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Pods/Pod.h"
#include "game/Pods/Weapon/WeaponPod.h"

#include <fmt/printf.h>

#include <algorithm>

// The page of the shown squad, made again at every drawing from the game: the rank badge, the values, the equipment,
// a spy's missions or the weapons, and the hero box.

namespace
{
constexpr float BADGE_REST = 20;
constexpr float BADGE_LIT = 80;
constexpr const char* RED = "#c255,100,100,255#";

struct sSpyMissionLine
{
    const char* m_Mission;
    const char* m_Line;
    bool m_HasChance;
};

constexpr sSpyMissionLine SPY_MISSIONS[] = {
    {"COUNTER_INTELLIGENCE", "#iC_ENTITY_58#: N/A#b#", false},
    {"ACQUIRE_EMPIRE_INFORMATION", "#iC_ENTITY_48#: %0.f%%#b#", true},
    {"ACQUIRE_SYSTEM_MILITARY_INFORMATION", "#iC_ENTITY_51#: %0.f%%#b#", true},
    {"STEAL_MONEY", "#iC_ENTITY_47#: %0.f%%#b#", true},
    {"STEAL_INVENTION", "#iC_ENTITY_52#: %0.f%%#b#", true},
    {"SABOTAGE_RADAR", "#iGAMESTUFF_008#: %0.f%%#b#", true},
    {"SABOTAGE_DEFENSES", "#iC_ENTITY_53#: %0.f%%#b#", true},
    {"SABOTAGE_SHIP", "#iC_ENTITY_54#: %0.f%%#b#", true},
    {"HUNT_ENEMY_SPY", "#iC_ENTITY_56#: N/A#b#", false},
    {"ASSASSINATE_LEADER", "#iC_ENTITY_55#: N/A#b#", false},
    {"DISEASE", "#iGAMESTUFF_007#: %0.f%%#b#", true},
    {"PROPAGANDA", "#iC_ENTITY_57#: %0.f%%#b#", true},
    {"ECO_CATASTROPHE", "#iGAMESTUFF_009#: %0.f%%#b#", true},
};

/// The headings of the weapon entries and the weapon type numbers that choose them; each is used once a page.
struct sWeaponHeading
{
    const char* m_Heading;
    std::initializer_list<int> m_Types;
};

const sWeaponHeading WEAPON_HEADINGS[] = {
    {"#iC_SQUAD_20#", {39, 44, 51, 54, 65, 79}},
    {"#iC_SQUAD_21#", {40, 45, 52, 55, 66, 80}},
    {"#iC_SQUAD_22#", {41, 42, 46, 47, 49, 53, 56, 67, 81}},
    {"#igyakas_01#", {93}},
    {"#igyakas_02#", {94}},
    {"#igyakas_03#", {50, 95}},
};
constexpr int OTHER_WEAPON_HEADING = 6;
constexpr int HEADING_COUNT = 7;
/// Weapons whose stun chance is not shown.
constexpr int UNSTUNNING_TYPES[] = {44, 45, 46};

int HeadingOf(int podType, const cShotParameters& shot)
{
    for (size_t i = 0; i < std::size(WEAPON_HEADINGS); ++i)
        if (std::ranges::find(WEAPON_HEADINGS[i].m_Types, podType) != WEAPON_HEADINGS[i].m_Types.end())
            return static_cast<int>(i);
    return shot.m_WeaponClass == 0 ? OTHER_WEAPON_HEADING : -1;
}

void AddLine(CString& text, const char* format, float value)
{
    if (value > 0)
        text += fmt::sprintf(format, value).c_str();
}

} // namespace

void cSquadInfoScreen::DrawInfoPage()
{
    cDesignAreas& areas = cDesignAreas::Get();
    areas.m_Enabled = IsShown();
    areas.Draw();
    RefreshGroupList();
    cGuiHelper::Get().DrawWaitingText();
    // The refresh may have gone back to the star map.
    if (!IsActive())
        return;

    cGroup* group = GetShownGroup();
    if (IsShown() && group && group->GetFirstShip())
    {
        ShowPage(true);
        ShowWhetherRenamable(*group);
        SetBadge(group->m_Rank);
        SetShownText("InfoText", BuildPage(*group));
        RefreshHeroList();
        SetHeroTexts(*group);
    }
    else
        ShowPage(false);
    if (m_bLeft)
        CloseScreen();
}

void cSquadInfoScreen::ShowWhetherRenamable(const cGroup& group)
{
    if (!m_pNameField)
        return;
    // A name that the mission gave takes no caret, and its tip says why the keys change nothing.
    m_pNameField->m_bEnabled = group.m_Renamable;
    m_pNameField->GetToolTip().SetText(group.m_Renamable ? "#iC_SQUAD_39#" : "#iC_SQUAD_40#");
    if (group.m_Renamable)
        return;
    if (cVelloc* velloc = cVelloc::Get(); velloc && velloc->GetFocus() == m_pNameField)
        velloc->SetFocus(nullptr);
    SetNameField(group.GetTranslatedClassAndName());
}

void cSquadInfoScreen::ShowPage(bool shown)
{
    for (const char* name : {"ScrollBar", "GroupName", "HeroName", "InfoText", "HeroText"})
        if (cVellocControl* control = m_Screen->FindControl(name))
        {
            if (shown && !control->m_bVisible)
                control->Show();
            else if (!shown && control->m_bVisible)
                control->Hide();
        }
}

void cSquadInfoScreen::SetBadge(int rank)
{
    cModel* model = m_Screen->GetModel();
    if (!model)
        return;
    for (int badge = 0; badge < 9; ++badge)
        cGuiHelper::SetTrackPercent(*model, m_Tracks[static_cast<size_t>(TRACK_FIRST_BADGE + badge)].m_Name,
                                    BADGE_REST);
    if (rank >= 1 && rank <= 9)
        cGuiHelper::SetTrackPercent(*model, m_Tracks[static_cast<size_t>(TRACK_FIRST_BADGE + rank - 1)].m_Name,
                                    BADGE_LIT);
}

CString cSquadInfoScreen::BuildPage(const cGroup& group)
{
    const cShip* lead = group.GetFirstShip();
    if (!lead)
        return {};
    const CString equipment = BuildEquipment(*lead);
    const CString values = BuildValues(group, *lead);
    if (const auto* spy = KindCast<cSpy>(lead))
        return BuildSpyPage(group, *spy, values, equipment);

    const cSolarSystem* system = group.GetSolarSystem();
    const CString suffix =
        cLanguageServer::Get().GetLanguage() == "Hungarian" ? cLanguageServer::Get().Translate("#iben#") : CString();
    const CString location = CString("(") + (system ? system->m_Name : CString()) + suffix + ")";
    const CString header =
        fmt::sprintf("#acenter#%s-- %s --#cwhite##b#%s#b#%s#b##iC_SQUAD_04#: %d - #iC_SQUAD_05#: %d#b##b#", RED,
                     group.m_Name.Str(), location.Str(), group.GetHPText().Str(), group.m_Rank, group.GetShipCount())
            .c_str();
    return header + values + "#b#" + equipment + "#b#" + RED + "#iC_SQUAD_18#:#cwhite#" + BuildWeapons(*lead);
}

CString cSquadInfoScreen::BuildEquipment(const cShip& lead)
{
    m_Equipment.clear();
    for (const auto& pod : lead.GetPods())
    {
        const cInvention* invention = pod ? pod->GetInvention() : nullptr;
        if (!invention)
            continue;
        auto found =
            std::ranges::find_if(m_Equipment, [&](const auto& entry) { return entry.first == invention->m_Name; });
        if (found != m_Equipment.end())
            ++found->second;
        else
            m_Equipment.emplace_back(invention->m_Name, 1);
    }
    CString text = CString(RED) + "#iC_SQUAD_03#:#cwhite##b##b#";
    for (const auto& [name, count] : m_Equipment)
        text += count == 1 ? fmt::sprintf("%s#b#", name.Str()).c_str()
                           : fmt::sprintf("%s (%d)#b#", name.Str(), count).c_str();
    return text;
}

CString cSquadInfoScreen::BuildValues(const cGroup& group, const cShip& lead) const
{
    CString text = fmt::sprintf("#iNEW_C_SQUAD_06#: %0.f/%0.f#b#", group.GetHP(), group.GetMaxHP()).c_str();
    text += fmt::sprintf("#iC_SQUAD_07#: %0.1f #iNEW_C_SQUAD_38#/#iC_SQUAD_08##b#", lead.GetRepairRate()).c_str();
    const float upkeep = lead.m_Invention ? lead.m_Invention->m_UpkeepCost : 0.0f;
    const float upkeepFactor = 1 + group.GetModifier(MODIFIER_UPKEEP) / 100;
    text += fmt::sprintf("#iC_SQUAD_09#: %d#b#",
                         static_cast<int>(static_cast<float>(group.GetShipCount()) * upkeep * upkeepFactor))
                .c_str();
    if (const float shield = lead.GetShieldPercent(); shield > 0)
        text += fmt::sprintf("#iNEW_SQUAD_39#: %.0f%%#b#", shield).c_str();
    if (lead.HasECMPod() && lead.GetECMChancePercent() > 0)
        text += fmt::sprintf("#iC_SQUAD_11#: %.0f %% - #iC_SQUAD_12#: %.0f#b#", lead.GetECMChancePercent(),
                             lead.GetECMRadius())
                    .c_str();
    else
        text += "#iC_SQUAD_13##b#";
    if (const int drives = lead.CountDrivePods(); drives > 0)
        text += fmt::sprintf("#iC_SQUAD_14#: %d (%0.f%%)#b#", drives, group.GetDrivePercent()).c_str();
    const float most = group.GetMaxSpeed();
    text += fmt::sprintf("#iC_SQUAD_15#: %0.f/%0.f#b#", std::min(group.GetSpeed(), most), most).c_str();
    text += fmt::sprintf("#iC_SQUAD_16#: %0.f#b#", group.GetRadarRange()).c_str();
    text += fmt::sprintf("#iC_SQUAD_17#: %0.f%%#b#", group.GetModifier(MODIFIER_QUELLANHQ_FIELD_PROTECTION)).c_str();
    return text;
}

CString cSquadInfoScreen::BuildSpyPage(const cGroup& group, const cSpy& spy, const CString& values,
                                       const CString& equipment) const
{
    CString text = fmt::sprintf("Agent %s #b##iC_SQUAD_04#: %u", group.m_Name.Str(),
                                static_cast<unsigned>(std::max(group.m_Rank, 0)))
                       .c_str();
    if (spy.m_CurrentMission)
    {
        const int progress = spy.m_MissionStatus == cSpy::MISSION_RUNNING ? spy.GetMissionProgress() : 0;
        text += "#b##iC_SQUAD_01#: " + spy.m_CurrentMission->GetShownName() +
                "#b##iC_SQUAD_02#: " + CStringFormat("%d%%", progress);
    }
    text += "#b##b#" + values + "#b#" + equipment;
    text += "#b##c255,100,100,255##iSPYMISSION_01#:#b##b##c255,255,255,255#";
    const cSpyMissionServer& missions = cSpyMissionServer::Get();
    for (const sSpyMissionLine& line : SPY_MISSIONS)
    {
        if (!spy.CanDoMissionByName(line.m_Mission))
            continue;
        if (!line.m_HasChance)
            text += line.m_Line;
        else if (const cSpyMission* mission = missions.FindMission(line.m_Mission))
            text += fmt::sprintf(line.m_Line, static_cast<float>(spy.GetMissionChance(*mission))).c_str();
    }
    return text;
}

CString cSquadInfoScreen::BuildWeapons(const cShip& lead) const
{
    const auto* type = static_cast<const cBaseSpaceEntity*>(lead.GetBase());
    const float hitFactor = type ? type->m_HitFactor : 1.0f;
    const float killFactor = type ? type->m_HitFactorForKill : 1.0f;
    bool used[HEADING_COUNT] = {};
    CString text;
    for (const auto& pod : lead.GetPods())
    {
        const auto* weapon = KindCast<cWeaponPod>(pod.get());
        if (!weapon || weapon->GetShotParameters().m_Unset)
            continue;
        const cShotParameters& shot = weapon->GetShotParameters();
        const int podType = weapon->GetPodTypeID();
        const int heading = HeadingOf(podType, shot);
        if (heading < 0 || used[heading])
            continue;
        used[heading] = true;
        const char* title = heading == OTHER_WEAPON_HEADING ? "#iC_SQUAD_19#" : WEAPON_HEADINGS[heading].m_Heading;
        text += fmt::sprintf("#b##b##iC_SQUAD_23##cwhite#: %s#b##b#", title).c_str();
        AddLine(text, "#iC_SQUAD_24#: %.1f #iNEW_C_SQUAD_38##b#", shot.m_Damage * hitFactor);
        AddLine(text, "#iC_SQUAD_25#: %.1f #iC_SQUAD_08##b#", shot.m_ReloadTime);
        AddLine(text, "#iC_SQUAD_26#: %.1f M#b#", shot.m_Kill * killFactor);
        // The record keeps the miss chance and the counter-measures' factor, one minus accuracy and resistance.
        AddLine(text, "#iC_SQUAD_27#: %0.f %%#b#", shot.m_MissChance * 100);
        AddLine(text, "#iC_SQUAD_29#: %0.f#b#", shot.m_Range);
        AddLine(text, "#iC_SQUAD_30#: %0.f#b#", shot.m_AreaEffect);
        if (std::ranges::find(UNSTUNNING_TYPES, podType) == std::end(UNSTUNNING_TYPES))
            AddLine(text, "#iC_SQUAD_31#: %0.f %%#b#", shot.m_StunChance);
        AddLine(text, "#iC_SQUAD_32#: %0.f%%#b#", shot.m_ECMResistance * 100);
        AddLine(text, "#iC_SQUAD_34#: %0.f#b#", shot.m_MaxSpeed * 100);
    }
    return text;
}

void cSquadInfoScreen::SetShownText(std::string_view name, const CString& text)
{
    auto* control = m_Screen->FindControl<cVellocText>(name);
    if (!control)
        return;
    CString& shown = m_ShownTexts[CString(name)];
    if (shown == text && !shown.IsEmpty())
        return;
    shown = text;
    control->SetText(text);
}

void cSquadInfoScreen::SetHeroTexts(const cGroup& group)
{
    const cHero* hero = GetChosenHero();
    HeroPosts::ShowWhatTheButtonsDo(*m_Screen, {"Button1", "#iC_SQUAD_46#", "Button2", "Button3", "Button4"}, hero,
                                    !m_Heroes.empty());
    if (hero)
    {
        const CString grey = hero == group.m_Hero ? CString() : CString("#c150,150,150,255#");
        SetShownText("HeroText", grey + hero->GetInfoText());
        SetShownText("HeroName",
                     grey + CStringFormat("%s (%d.)#b#%s", hero->m_Name, hero->m_Rank, hero->GetStatusText(1)));
    }
    else
    {
        SetShownText("HeroText", "#iC_SQUAD_35#");
        SetShownText("HeroName", "#iC_SQUAD_36#");
    }
}
