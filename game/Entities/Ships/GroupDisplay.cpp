#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/Argb.h"
#include "game/AI/AIGroup.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"

namespace
{
constexpr float RADAR_SMOOTHING = 0.02f;

CString Translate(const CString& text)
{
    return cLanguageServer::Get().Translate(text.Str());
}

// Arrow colours; the alpha is the fade value.
constexpr uint8_t ATTACK_RGB[] = {255, 128, 128};
constexpr uint8_t MOVE_RGB[] = {128, 255, 128};
constexpr uint8_t OTHER_RGB[] = {128, 128, 255};
constexpr uint8_t GUARD_RGB[] = {255, 255, 128};
constexpr uint8_t PATROL_RGB[] = {128, 255, 128};

uint32_t ArrowColour(const uint8_t (&rgb)[3], float fade)
{
    return argb(static_cast<uint8_t>(FloatToInt(fade)), rgb[0], rgb[1], rgb[2]).value;
}
} // namespace

void cGroup::StartHighlight()
{
    const sViewModes& view = ViewModes();
    if (!m_HighlightOn && m_ScenarioStarted && view.m_HPBarsShown && !cWorld::IsAnyInAnimMode() && !view.m_ZoomOut)
        m_DisplayTimer = 0;
    m_HighlightOn = true;
    for (cShip* ship : m_Members)
        ship->StartHighlight();
}

void cGroup::StopHighlight()
{
    m_HighlightOn = false;
    for (cShip* ship : m_Members)
        ship->StopHighlight();
}

void cGroup::RefreshGfx()
{
    cControllableEntity::RefreshGfx();
    if (m_FadeValue <= 0 || m_Members.empty())
        return;
    if (m_Owner != OwnEmpire() && DebugDisplayMode != 1)
        return;
    if (KindCast<cTrader>(GetFirstShip()) || ViewModes().m_MissionEndShown || cWorld::IsAnyInAnimMode())
        return;
    DrawOrderArrows();
}

void cGroup::DrawOrderArrows()
{
    const int mode = m_Controller->m_CommandMode;
    const cAIGroup* ai = m_AI.get();
    const tVec3<float> here = GetPosition();
    if (ai && ai->m_Mode == AI_MODE_PATROL && !ai->CheckPatrolPos())
    {
        const uint32_t colour = ArrowColour(PATROL_RGB, m_FadeValue);
        std::vector<tVec3<float>> points;
        for (const cAIGroup::cPatrolPos& patrol : ai->m_PatrolPositions)
            points.push_back(patrol.m_Position);
        const int next = ai->m_PatrolNr;
        if (next < 0 || next >= static_cast<int>(points.size()))
            return;
        DrawArrow(here, points[next], colour);
        for (size_t i = next + 1; i < points.size(); ++i)
            DrawArrow(points[i - 1], points[i], colour);
        if (ai->m_PatrolMode == 1)
        {
            tVec3<float> from = points.back();
            for (int i = 0; i < next; ++i)
            {
                DrawArrow(from, points[i], colour);
                from = points[i];
            }
            DrawArrow(from, here, colour);
        }
        return;
    }
    const cSpaceEntity* guarded = ai ? ai->GetGuardedEntity() : nullptr;
    if (!ai || ai->m_Mode != AI_MODE_GUARD_ENTITY || !guarded ||
        (mode == cGroupController::ATTACK && m_Controller->GetAttackTarget()))
    {
        if (mode == cGroupController::ATTACK)
        {
            if (const cSpaceEntity* target = m_Controller->GetAttackTarget())
                DrawArrow(here, target->GetPosition(), ArrowColour(ATTACK_RGB, m_FadeValue));
        }
        else if (mode == cGroupController::MOVE)
            DrawArrow(here, m_Controller->GetMoveTargetPos(), ArrowColour(MOVE_RGB, m_FadeValue));
        // A guard shows its arrow to the guarded entity below; the controller's own guard mode has none.
        else if (mode != cGroupController::STOP && mode != cGroupController::GUARD &&
                 mode != cGroupController::SIGNALLER_JUMP)
            DrawArrow(here, m_Controller->GetMoveTargetPos(), ArrowColour(OTHER_RGB, m_FadeValue));
        return;
    }
    if (guarded->GetSolarSystemID() == GetSolarSystemID())
        DrawArrow(here, guarded->GetPosition(), ArrowColour(GUARD_RGB, m_FadeValue));
}

void cGroup::DrawArrow(const tVec3<float>& from, const tVec3<float>& to, uint32_t colour) const
{
    // Drawn twice, the second a little narrower, in the same colour.
    GameUI().DrawProjectedArrow(*this, from, to, 8.5f, 21.0f, 3.5f, colour);
    GameUI().DrawProjectedArrow(*this, from, to, 7.5f, 20.0f, 2.5f, colour);
}

void cGroup::RefreshEffects()
{
    cControllableEntity::RefreshEffects();
    if (!ViewModes().m_ZoomOut || m_Members.empty())
        return;
    if (m_Probe && !m_Deployed && !GetFirstShip()->IsRadarRangeForceVisible())
        return;
    cEffectServer* effects = GetEffects();
    cEffect* effect = effects ? effects->Play(GetBase()->m_RadarEffect) : nullptr;
    if (!effect)
        return;
    effect->m_useGameTime = false;
    effect->m_hidden = false;
    effect->ClearValues();
    effect->AddValue(2 * GetSmoothedRadarRange());
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosWorldSpace>(GetWorldPosition());
}

float cGroup::GetSmoothedRadarRange()
{
    m_CachedRadarRange += (GetRadarRange() - m_CachedRadarRange) * RADAR_SMOOTHING;
    return m_CachedRadarRange;
}

void cGroup::ShowRadarEffect()
{
    cEffectServer* effects = GetEffects();
    if (cEffect* effect = effects ? effects->Play(GetBase()->m_RadarEffect) : nullptr; effect && !effect->IsPlaying())
        effect->Start(true);
}

void cGroup::HideRadarEffect()
{
    if (cEffectServer* effects = GetEffects())
        effects->StopEffect(GetBase()->m_RadarEffect, true);
}

CString cGroup::GetDisplayName() const
{
    const cShip* first = GetFirstShip();
    if (m_Name.IsEmpty() && first && first->m_Invention)
        return first->m_Invention->m_Name;
    return m_Name;
}

namespace
{
/// The first ship's class word, or its invention's name.
CString ClassWord(const cShip* first)
{
    if (!first)
        return {};
    if (first->m_Invention)
        return first->m_Invention->m_Name;
    return first->GetBase()->m_Class;
}
} // namespace

CString cGroup::GetFullName() const
{
    return GetClassAndName();
}

CString cGroup::GetClassAndName() const
{
    const cShip* first = GetFirstShip();
    const CString word = ClassWord(first);
    if (m_Name.IsEmpty() && first && first->m_Invention)
        return word;
    return word + " - " + m_Name;
}

CString cGroup::GetTranslatedClassAndName() const
{
    const cShip* first = GetFirstShip();
    const CString word = Translate(ClassWord(first));
    if (m_Name.IsEmpty() && first && first->m_Invention)
        return word;
    return word + " - " + m_Name;
}

CString cGroup::GetTranslatedClassPrefix() const
{
    const cShip* first = GetFirstShip();
    const CString word = Translate(ClassWord(first));
    if (m_Name.IsEmpty() && first && first->m_Invention)
        return word;
    return word + " - ";
}

CString cGroup::GetHPText() const
{
    struct sHullState
    {
        float m_AtLeast; ///< Share of the most hit points.
        const char* m_Text;
    };
    static constexpr sHullState STATES[] = {{0.999f, "#c100,255,100,255##iGROUP_HP_01#"},
                                            {0.66f, "#c200,255,100,255##iGROUP_HP_02#"},
                                            {0.33f, "#c255,200,60,255##iGROUP_HP_03#"},
                                            {0.0f, "#c255,60,60,255##iGROUP_HP_04#"}};
    const float most = GetMaxHP();
    const float share = most > 0 ? GetHP() / most : 0;
    for (const sHullState& state : STATES)
        if (share >= state.m_AtLeast)
            return CStringFormat("%s (%d%%)#cwhite#", state.m_Text, FloatToInt(share * 100));
    return CStringFormat("%s (0%%)#cwhite#", STATES[3].m_Text);
}

CString cGroup::GetTypeText() const
{
    const cShip* first = GetFirstShip();
    if (first && first->m_Invention)
        return first->m_Invention->m_Name;
    return "#iC_ENTITY_35#";
}
