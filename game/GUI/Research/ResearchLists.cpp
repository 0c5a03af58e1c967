#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>

// The two lists of the shown empire's inventions in the shown area, rebuilt five times a second, and the selection
// that they keep across the rebuilds.

namespace
{
constexpr int NAME_LIMIT = 40;
constexpr float LEFT_ROW_X = 68;
/// Where the right list's text begins; its selection box begins at 409.
constexpr float RIGHT_ROW_X = 421;
constexpr float FIRST_ROW_Y = 295;

struct sStateLook
{
    const char* m_Colour;
    CString m_Text;
};

/// An invention that costs nothing has nothing left to research; other figures that data or saves may hold are kept
/// within 0 to 100.
CString PercentDone(const cInvention& invention)
{
    constexpr int ALL = 100;
    const double full = invention.m_FullResearchCapacity;
    const int done = full > 0 ? FloatToInt(ALL - invention.m_RemainingResearchCapacity / full * ALL) : ALL;
    return CStringFormat("%d%%", std::clamp(done, 0, ALL));
}

sStateLook LookOf(const cInvention& invention)
{
    switch (invention.m_State)
    {
    case INVENTION_LISTED:
        return {"#c150,150,150,255#", invention.m_ProtoType != 0 ? CString("#iC_RES_05#") : CString("-")};
    case INVENTION_RESEARCHABLE:
    {
        if (invention.m_ProtoType != 0)
            return {invention.CanStartResearch() ? "#c200,160,160,255#" : "#c150,150,150,255#", "#iC_RES_05#"};
        if (!invention.CanStartResearch())
            return {"#c150,150,150,255#", "-"};
        const bool untouched = invention.m_RemainingResearchCapacity == invention.m_FullResearchCapacity;
        return {"#c200,160,160,255#", untouched ? CString("#iC_RES_06#") : PercentDone(invention)};
    }
    case INVENTION_UNDER_RESEARCH:
        return {"#c255,128,128,255#", PercentDone(invention)};
    case INVENTION_RESEARCHED:
        return {"#c255,255,255,255#", "#iC_RES_07#"};
    default:
        return {"#c255,128,128,255#", "?"};
    }
}
} // namespace

/// What one rebuild of the lists carries from its start to its end.
struct cResearchScreen::sListRebuild
{
    int m_RememberedSide = NO_SIDE;
    int m_RowToRestore = -1;
};

// The state stands at 270, so that its widest texts end before the arrows at the right end of the selection box.
CString cResearchScreen::FormatInventionLine(const cInvention& invention, int queuePlace, bool diplomatInvention)
{
    const sStateLook look = LookOf(invention);
    CString name = invention.GetName();
    if (name.GetLength() > NAME_LIMIT)
        name = name.Left(NAME_LIMIT);
    if (queuePlace >= 0)
        return CStringFormat("%s%1i %s #t270##cvkek#%s", look.m_Colour, queuePlace + 1, name, look.m_Text);
    if (diplomatInvention)
        return CStringFormat("%sD %s #t270##cvkek#%s", look.m_Colour, name, look.m_Text);
    return CStringFormat("%s%s #t270##cvkek#%s", look.m_Colour, name, look.m_Text);
}

void cResearchScreen::FillInventionLists()
{
    if (!m_pInventionList1 || !m_pInventionList2)
        return;
    sListRebuild rebuild;
    RememberSelection(rebuild);
    // The row of an invention asked for is the one found in this rebuild. One that no list holds, such as a design
    // that the technology tree picked before its needs are researched, has none, and stays the selection, where the
    // row of the last rebuild's selection took its place.
    if (m_bReselect)
        m_nSelectedRow = -1;
    const std::array tops = ClearLists();
    m_AreaRowMarks.clear();
    for (cInvention& invention : AllProducts<cInvention>())
    {
        if (invention.GetOwner() != m_pShownEmpire || invention.m_Area1 != m_nArea)
            continue;
        if (!invention.IsShownInResearch() && DebugAllViewMode == 0)
            continue;
        if (invention.m_Area2 == SIDE_LEFT || invention.m_Area2 == SIDE_RIGHT)
            ListInvention(invention, rebuild);
    }
    ScrollBackTo(tops);
    RestoreSelection(rebuild);
}

void cResearchScreen::RememberSelection(sListRebuild& rebuild)
{
    for (auto [list, side] : {std::pair{m_pInventionList1, SIDE_LEFT}, std::pair{m_pInventionList2, SIDE_RIGHT}})
        if (list->GetLineCount() > 0 && list->m_Cursor != cVellocListBox::NO_LINE)
        {
            if (!m_bReselect)
            {
                m_strSelectedName = list->GetSelectedKey();
                rebuild.m_RememberedSide = side;
            }
            return;
        }
}

std::array<int, 2> cResearchScreen::ClearLists()
{
    std::array<int, 2> tops{};
    const std::array lists = {m_pInventionList1, m_pInventionList2};
    for (size_t side = 0; side < lists.size(); ++side)
    {
        cVellocListBox* list = lists[side];
        tops[side] = list->m_TopLine;
        list->m_Lines.clear();
        list->m_Values.clear();
        list->m_Data.clear();
        list->m_Cursor = cVellocListBox::NO_LINE;
        list->m_TopLine = 0;
        list->UpdateScrollBar();
    }
    return tops;
}

void cResearchScreen::ScrollBackTo(const std::array<int, 2>& tops)
{
    // Only once the rows are back: a scroll bar over an empty list has one step, and would hold the top at 0.
    const std::array lists = {m_pInventionList1, m_pInventionList2};
    for (size_t side = 0; side < lists.size(); ++side)
    {
        lists[side]->UpdateScrollBar();
        lists[side]->SetTopLine(tops[side]);
    }
}

void cResearchScreen::ListInvention(cInvention& invention, sListRebuild& rebuild)
{
    const cResearch* research = m_pShownEmpire ? m_pShownEmpire->GetResearch() : nullptr;
    const int queuePlace = research ? research->FindInQueue(&invention) : -1;
    const bool diplomat = m_pShownEmpire && m_pShownEmpire->m_DiplomatInvention == &invention;
    const CString line = cLanguageServer::Get().Translate(FormatInventionLine(invention, queuePlace, diplomat).Str());
    const bool left = invention.m_Area2 == SIDE_LEFT;
    cVellocListBox& list = left ? *m_pInventionList1 : *m_pInventionList2;
    const int row = list.AddLine(line, {}, invention.GetName());
    if (invention.m_ProductionState == PRODUCTION_AREA)
        m_AreaRowMarks.push_back(
            {left ? LEFT_ROW_X : RIGHT_ROW_X, FIRST_ROW_Y + static_cast<float>(row) * RowHeight()});

    if (!m_bReselect || !m_pSelectedInvention)
    {
        if (m_strSelectedName != invention.GetName())
            return;
        rebuild.m_RowToRestore = row;
        m_pSelectedInvention = &invention;
        const cWorld* world = cWorld::GetIfExists();
        const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
        const bool ownResearchRuns = own && own->GetResearch() && own->GetResearch()->m_CurrentInvention;
        if (!ownResearchRuns && cGuiHelper::IsTrackIdle(m_Tracks, TRACK_STOP))
            m_nButtonState = invention.CanStartResearch() ? BUTTON_PLAY : BUTTON_EMPTY;
    }
    else if (m_pSelectedInvention->GetName() == invention.GetName())
    {
        m_nSelectedRow = row;
        m_nSelectedSide = invention.m_Area2;
    }
}

void cResearchScreen::RestoreSelection(const sListRebuild& rebuild)
{
    int row = rebuild.m_RowToRestore;
    if (m_bReselect)
    {
        row = m_nSelectedRow;
        m_nActiveSide = m_nSelectedSide;
        m_bReselect = false;
    }
    if (row >= 0)
    {
        cVellocListBox* list = m_nActiveSide == SIDE_LEFT    ? m_pInventionList1
                               : m_nActiveSide == SIDE_RIGHT ? m_pInventionList2
                                                             : nullptr;
        if (list && row < list->GetLineCount())
            list->m_Cursor = row;
    }
    if (m_pInventionList1->m_Cursor == cVellocListBox::NO_LINE &&
        m_pInventionList2->m_Cursor == cVellocListBox::NO_LINE)
    {
        if (rebuild.m_RememberedSide == SIDE_LEFT && m_pInventionList1->GetLineCount() > 0)
            m_pInventionList1->m_Cursor = 0;
        else if (rebuild.m_RememberedSide == SIDE_RIGHT && m_pInventionList2->GetLineCount() > 0)
            m_pInventionList2->m_Cursor = 0;
    }
    m_nSelectedRow = row;
}

float cResearchScreen::RowHeight() const
{
    return m_pResearchedText ? cText::Get().GetFontHeight(m_pResearchedText->GetFont().Str()) : 0;
}
