#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"

#include <array>
#include <cstdio>
#include <string_view>

// The cursor follows the modifier keys and the selection: Alt forces a move, a neutral target refuses an attack, and
// a selected own planet or a jump node offers to redirect production or jumps. The cursor's shape then becomes the
// hint of the map, and each system button names its solar system.

namespace
{
constexpr int CTRL_KEY = 0x11;
constexpr int ALT_KEY = 0x12;
constexpr int NEUTRAL = 1;

struct cHint
{
    std::string_view m_Cursor;
    std::string_view m_Text;
    bool m_NamesTarget; ///< The target's text follows in brackets.
};

constexpr std::array<cHint, 17> HINTS = {{
    {"COMMAND_MOVE", "#iTOOL_192#", false},
    {"COMMAND_FOLLOW", "#iTOOL_193#", true},
    {"COMMAND_ATTACK", "#iTOOL_194#", true},
    {"COMMAND_REPAIR_RELOAD", "#iTOOL_195#", false},
    {"COMMAND_JUMP", "#iTOOL_196#", false},
    {"COMMAND_COLONISATION", "#iTOOL_197#", true},
    {"COMMAND_POPULATION_TRANSPORT", "#iTOOL_198#", false},
    {"COMMAND_COLLECT_RESOURCE", "#iTOO_L199#", false},
    {"COMMAND_SELF_DEPLOY", "#iTOOL_200#", false},
    {"COMMAND_SELF_DEPLOY_POS", "#iTOOL_201#", false},
    {"COMMAND_MINE_DEPLOY", "#iTOOL_202#", false},
    {"COMMAND_MINE_DEPLOY_POS", "#iTOOL_203#", false},
    {"COMMAND_SPYING", "#iTOOL_204#", false},
    {"COMMAND_JUMP_TO_SIGNALLER", "#iTOOL_205#", false},
    {"UpDown", "#iTOOL_206#", false},
    {"ForceMove", "#iTOOL_207#", true},
    {"NoAttack", "#iTOOL_208#", true},
}};

bool IsKeyDown(int key)
{
    return GameUI().IsKeyDown(key);
}

CString Bracketed(std::string_view text, const CString& target)
{
    return CString(text) + " #c128,128,255,255#(" + target + ")";
}

/// The name of the system button of that index, without building a string on every frame.
std::string_view SystemButtonName(int index)
{
    static const auto names = [] {
        std::array<std::array<char, 24>, cStarmapScreen::SYSTEM_BUTTON_COUNT> built{};
        for (size_t i = 0; i < built.size(); ++i)
            std::snprintf(built[i].data(), built[i].size(), "RendszerButton%zu", i + 1);
        return built;
    }();
    return names[static_cast<size_t>(index)].data();
}

CString GroupStrength(const cGroup& group, const char* format)
{
    return CStringFormat(format, group.GetFullName(), group.GetShipCount(), static_cast<int>(group.GetMaxGroupSize()));
}

void SetToolTip(cVellocControl* control, const CString& text)
{
    if (control)
        control->GetToolTip().SetText(text);
}
} // namespace

void cStarmapScreen::UpdateCursorShape()
{
    if (!m_Screen || m_Screen->m_InputLock)
        return;
    cMouse& mouse = cMouse::Get();
    // Over the effect editor Alt forces no move, as the pointer gives no order there.
    const bool alt = IsKeyDown(ALT_KEY) && !IsScreenActive("EffectEditor");
    if (alt && (m_MouseMode == MOUSE_PLAIN || m_MouseMode == MOUSE_FORCED_MOVE))
    {
        mouse.SetCursor("ForceMove");
        SetMouseMode(MOUSE_FORCED_MOVE);
    }
    else if (!alt && m_MouseMode == MOUSE_FORCED_MOVE)
        SetMouseMode(MOUSE_PLAIN);

    const cEmpire* own = cStarmapScreen::OwnEmpire();
    if (m_MouseMode == MOUSE_PLAIN && own)
    {
        const cGroup* attacker = nullptr;
        for (int i = 0; i < GetSelectedCount() && !attacker; ++i)
            if (const auto* group = KindCast<cGroup>(GetSelected(i)))
                if (group->GetOwner() == own && group->m_PlayerCanCommand && group->m_AttackCapable)
                    attacker = group;
        cSpaceEntity* target = m_HoverEntity;
        if (const auto* ship = KindCast<cShip>(target))
            target = ship->GetGroup();
        if (attacker && target && target->IsAttackable() && !alt && !IsKeyDown(CTRL_KEY) &&
            (KindCast<cPlanet>(target) || KindCast<cGroup>(target)) && target->GetOwner() &&
            own->GetRelation(*target->GetOwner()) == NEUTRAL)
            mouse.SetCursor("NoAttack");
    }
    if (m_MouseMode == MOUSE_PLAIN || m_MouseMode == MOUSE_PRODUCTION_REDIRECT)
    {
        SetMouseMode(MOUSE_PLAIN);
        for (int i = 0; i < GetSelectedCount() && m_HoverEntity; ++i)
            if (KindCast<cPlanet>(GetSelected(i)) && GetSelected(i)->GetOwner() == own)
            {
                mouse.SetCursor("ProductionRedirection");
                SetMouseMode(MOUSE_PRODUCTION_REDIRECT);
            }
    }
    if (m_MouseMode == MOUSE_PLAIN || m_MouseMode == MOUSE_JUMP_REDIRECT)
    {
        SetMouseMode(MOUSE_PLAIN);
        for (int i = 0; i < GetSelectedCount() && m_HoverEntity; ++i)
            if (KindCast<cJumpNode>(GetSelected(i)))
            {
                mouse.SetCursor("JumpRedirection");
                SetMouseMode(MOUSE_JUMP_REDIRECT);
            }
    }
}

bool cStarmapScreen::cHintInputs::Take(const CString& cursor, const cSpaceEntity* hover, const cGroup* group,
                                       const CString& refusal)
{
    const bool selected = hover && hover->m_HighlightOn;
    const cShip* first = group ? group->GetFirstShip() : nullptr;
    const int ships = group ? group->GetShipCount() : 0;
    const int maxShips = group ? static_cast<int>(group->GetMaxGroupSize()) : 0;
    // The name as the hint shows it: a jump node's tells its far system only once the node has been used.
    const CString hoverName = hover ? hover->GetDisplayName() : CString();
    const std::string_view groupName = group ? group->m_Name.View() : std::string_view();
    if (m_Built && m_Cursor == cursor && m_Hover == hover && m_HoverSelected == selected && m_HoverName == hoverName &&
        m_FirstShip == first && m_Ships == ships && m_MaxShips == maxShips && m_GroupName.View() == groupName &&
        m_Refusal == refusal)
        return false;
    m_Built = true;
    m_Cursor = cursor;
    m_Hover = hover;
    m_HoverSelected = selected;
    m_HoverName = hoverName;
    m_FirstShip = first;
    m_Ships = ships;
    m_MaxShips = maxShips;
    m_GroupName = CString(groupName);
    m_Refusal = refusal;
    return true;
}

void cStarmapScreen::UpdateHints()
{
    const CString& cursor = cMouse::Get().GetCursorName();
    const auto* hoveredShip = KindCast<cShip>(m_HoverEntity);
    const cGroup* hoveredGroup = hoveredShip ? hoveredShip->GetGroup() : nullptr;
    CString refusal = ProductionRefusal();
    if (refusal.IsEmpty())
        refusal = ColonisationRefusal();
    if (m_HintInputs.Take(cursor, m_HoverEntity, hoveredGroup, refusal))
        m_HintInputs.m_Hint = BuildHint(cursor, hoveredGroup, refusal);

    const cVelloc* velloc = cVelloc::Get();
    const cVellocControl* over = velloc ? velloc->GetMouseOverControl() : nullptr;
    for (int i = 0; i < SYSTEM_BUTTON_COUNT && over && m_Screen; ++i)
        if (cVellocControl* button = m_Screen->FindControl(SystemButtonName(i)); button == over)
            if (const cSolarSystem* system = GetListedSolarSystem(i))
                SetToolTip(button, system->m_Name);
    SetToolTip(m_Screen ? m_Screen->FindControl("Background") : nullptr, m_HintInputs.m_Hint);
}

namespace
{
/// The planet's colonisation line; where it only says that the empire cannot settle a free planet, why stands beside
/// it: its race cannot live on a world of that kind, or the invention that it still has to research.
CString WithColonisationReason(const cPlanet& planet, const cEmpire& empire)
{
    static const CString cannot = "#iC_ENTITY_21#";
    const CString text = planet.GetColonisationInfoText(empire);
    if (text != cannot)
        return text;
    const cInvention* invention = planet.m_PlanetType ? planet.m_PlanetType->GetColonisationInvention(empire) : nullptr;
    if (!invention)
        return cannot + ": #iC_ENTITY_21_KIND#";
    return cannot + ": #iC_ENTITY_21_RESEARCH# " + invention->GetName() + ".";
}
} // namespace

CString cStarmapScreen::ColonisationRefusal() const
{
    const auto* planet = KindCast<cPlanet>(m_HoverEntity);
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    if (!planet || !own)
        return {};
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (const auto* group = KindCast<cGroup>(GetSelected(i)))
            if (group->GetOwner() == own && group->m_Colonization && group->GetFirstShip() &&
                group->GetController().GetDefaultCommand(m_HoverEntity, HeldOrderKeys()) !=
                    cGroupController::COLONISATION)
                return WithColonisationReason(*planet, *own);
    return {};
}

CString cStarmapScreen::ProductionRefusal() const
{
    // A squad takes no order before its last ship is built, however many of them stand already.
    static const CString underProduction = "#iC_STARMAP_13#";
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    bool waiting = false;
    for (int i = 0; m_HoverEntity && own && i < GetSelectedCount(); ++i)
        if (const auto* group = KindCast<cGroup>(GetSelected(i)); group && group->GetOwner() == own)
        {
            if (!group->m_ProductionTarget)
                return {};
            waiting = true;
        }
    return waiting ? underProduction : CString();
}

CString cStarmapScreen::BuildHint(const CString& cursor, const cGroup* hoveredGroup, const CString& refusal) const
{
    CString hint;
    CString target;
    if (cSpaceEntity* hovered = m_HoverEntity)
    {
        if (hoveredGroup)
            target = GroupStrength(*hoveredGroup, "%s [%d/%d]");
        else if (KindCast<cJumpNode>(hovered))
            target = hovered->GetDisplayName();
        else if (!KindCast<cShip>(hovered))
            target = hovered->GetFullName();
    }
    for (const cHint& entry : HINTS)
        if (cursor.View() == entry.m_Cursor)
            hint = entry.m_NamesTarget ? Bracketed(entry.m_Text, target) : CString(entry.m_Text);
    const bool hoverSelected = m_HoverEntity && m_HoverEntity->m_HighlightOn;
    if (cursor == "JumpRedirection")
        hint = hoverSelected ? CString("#iNTOOL_224#") : Bracketed("#iNTOOL_222#", target);
    else if (cursor == "ProductionRedirection")
        hint = hoverSelected ? CString("#iNTOOL_223#") : Bracketed("#iTOOL_209#", target);
    // The refusal sign over a planet that a selected coloniser cannot take says why.
    if (m_HoverEntity && hint.IsEmpty() && !refusal.IsEmpty())
        hint = Bracketed(m_HoverEntity->GetDisplayName().View(), refusal);
    if (m_HoverEntity && hint.IsEmpty())
        hint = hoveredGroup ? GroupStrength(*hoveredGroup, "%s (%d/%d)") : m_HoverEntity->GetDisplayName();
    return hint;
}
