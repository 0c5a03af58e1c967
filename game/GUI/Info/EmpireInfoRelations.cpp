#include "COMMON/Network/MPApi.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"

// The relation buttons' presses, and the lines under them: the relation with the empire shown, what each side asks
// for, and what stands between them, or why a press asked nothing.

namespace
{
/// The words for war, neutrality and alliance, by relation code.
constexpr const char* RELATION_WORDS[] = {"#iC_EMP_27#", "#iC_EMP_28#", "#iC_EMP_29#"};

CString RelationWord(int relation)
{
    return relation >= RELATION_WAR && relation <= RELATION_ALLIANCE ? RELATION_WORDS[relation] : "?";
}

CString Line(const char* label, int relation)
{
    return CStringFormat("#cvkek#%s: #cwhite#%s#b#", label, RelationWord(relation));
}

/// Why an empire will not come closer to the player's than they stand, when the rules of its computer say so.
const char* ComputerRefusal(const cEmpire& empire, const cEmpire& own)
{
    if (!empire.IsComputerPlayer())
        return nullptr;
    const cAIEmpire* computer = empire.GetAIEmpire();
    if (!computer || !computer->IsActive() || !computer->m_EnableDiplomatic)
        return "#iC_EMP_34#";
    if (computer->m_KillEmpire == &own && empire.GetRelation(own) == RELATION_WAR)
        return "#iC_EMP_39#";
    return nullptr;
}
} // namespace

bool cEmpireInfoScreen::IsDiplomacyAllowed()
{
    return !cGame::IsSinglePlayer() && cWorld::GetIfExists() && !cWorld::Get().m_DiplomacyDisabled;
}

void cEmpireInfoScreen::ProposeRelation(int relation)
{
    cEmpire* own = cWorld::GetIfExists() ? cWorld::Get().GetOwnEmpire() : nullptr;
    cEmpire* shown = GetShownEmpire();
    if (!own || !shown)
        return;
    if (!IsDiplomacyAllowed())
    {
        m_RefusedRelation = relation;
        return;
    }
    m_RefusedRelation = -1;
    cMPApi::Get().Send(MakeRef<cDiplomacyMessage>(own, shown, relation));
    m_PressFrames = 0;
    m_bPressCounting = true;
}

CString cEmpireInfoScreen::BuildRelationText(const cEmpire& own, const cEmpire& shown) const
{
    const int relation = own.GetRelation(shown);
    CString text = Line("#iC_EMP_30#", relation);
    if (!IsDiplomacyAllowed())
    {
        if (m_RefusedRelation >= RELATION_WAR)
            text += Line("#iC_EMP_31#", m_RefusedRelation) +
                    (cGame::IsSinglePlayer() ? "#b##iC_EMP_35#" : "#b##iC_EMP_36#");
        return text;
    }
    const int asked = own.GetWantedRelation(shown);
    const int answer = shown.GetWantedRelation(own);
    text += Line("#iC_EMP_31#", asked) + Line("#iC_EMP_32#", answer);
    // The worse of the two wishes becomes the relation, so only a wish for better waits on the other side.
    if (asked > relation)
    {
        const char* refusal = ComputerRefusal(shown, own);
        text += "#b#";
        text += answer >= asked ? "#iC_EMP_37#" : refusal ? refusal : "#iC_EMP_33#";
    }
    else if (asked == relation && answer > relation)
        text += "#b##iC_EMP_38#";
    return text;
}

void cEmpireInfoScreen::ShowRelationText(const cEmpire* own)
{
    const cEmpire* shown = GetShownEmpire();
    const bool visible = IsOpen() && own && shown && shown != own;
    auto* text = m_Screen->FindControl<cVellocText>("RelationText");
    if (visible && text)
    {
        const CString lines = BuildRelationText(*own, *shown);
        if (lines != m_ShownRelations)
        {
            m_ShownRelations = lines;
            text->SetText(lines);
        }
    }
    ShowControl("RelationText", visible);
}
