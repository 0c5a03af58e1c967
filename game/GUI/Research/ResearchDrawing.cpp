#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

// The page of the research screen, drawn in every frame: the empires that may be viewed and the shown one's logo, the
// heading, the marks behind the rows, the selection box, the progress of the research and the lights of the area
// buttons.

namespace
{
constexpr float ROW_WIDTH = 325;
constexpr float FIRST_ROW_Y = 295;
constexpr float LEFT_BOX_X = 68;
constexpr float RIGHT_BOX_X = 409;
constexpr tVec2<float> EMPIRE_TEXT_AT = {0, 277};
constexpr argb AREA_ROW_COLOUR(100, 150, 150, 250);
constexpr argb FOCUSED_BOX_COLOUR(100, 250, 150, 150);
constexpr argb BOX_COLOUR(100, 150, 150, 150);
constexpr argb ARROW_GREEN(255, 0, 255, 0);
constexpr argb ARROW_RED(255, 255, 0, 0);
constexpr tVec2<float> BAR_START = {71, 240};
constexpr float BAR_LENGTH = 210;
constexpr float UNLIMITED_POINTS = -1.0F;
/// The shown empire's logo turns below the status line at the top ("Paused"), not behind it.
constexpr tVec3<float> LOGO_POSITION = {0, 60, 150};
constexpr float LOGO_SCALE = 0.5F;
constexpr float LOGO_TURN = 1;

const cEmpire* OwnEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}

bool MaySeeResearchOf(const cEmpire& empire)
{
    const cEmpire* own = OwnEmpire();
    return (own && empire.GetRelation(*own) == RELATION_ALLIANCE) || cGameParameters::Get().PlayerCanSeeInfo;
}

/// The progress of the research under way, as three lines from the left.
void DrawProgressBar(const cEmpire& empire, const cInvention& research)
{
    const float full = research.GetFullResearchTime();
    const float share = full == 0 ? 0 : 1 - research.GetRemainingResearchTime() / full;
    argb from(255, 255, 255, 255);
    argb to(255, 128, 128, 255);
    if (empire.m_NoMoneyForResearch)
    {
        const cGuiHelper& helper = cGuiHelper::Get();
        from = argb(static_cast<uint8_t>(helper.GetBlinkValue()), 255, 255, 255);
        to = argb(static_cast<uint8_t>(helper.GetBlinkValue()), 255, 100, 100);
    }
    for (int k = 0; k < 3; ++k)
    {
        const float y = BAR_START.y + static_cast<float>(k);
        cGuiHelper::DrawLine(BAR_START.x, y, BAR_START.x + BAR_LENGTH * share, y, from, to);
    }
}
} // namespace

void cResearchScreen::UpdateEmpires(bool selectOwn)
{
    m_Empires.clear();
    const cEmpire* own = OwnEmpire();
    for (cEmpire& empire : AllProducts<cEmpire>())
    {
        const int index = static_cast<int>(m_Empires.size());
        if (&empire == own && selectOwn)
        {
            m_Empires.push_back(&empire);
            m_pShownEmpire = &empire;
            m_nShownEmpire = index;
            continue;
        }
        const bool known = empire.IsKnownRealEmpire() || (own && empire.GetRelation(*own) == RELATION_ALLIANCE);
        if (known && empire.IsRealEmpire() && empire.m_SeenOnEmpireInfoScreen)
            m_Empires.push_back(&empire);
    }
    if (!m_Empires.empty() && m_nShownEmpire > static_cast<int>(m_Empires.size()) - 1)
    {
        m_nShownEmpire = static_cast<int>(m_Empires.size()) - 1;
        m_pShownEmpire = m_Empires.back();
    }
    HideLogos();
    if (IsSliding() || m_nShownEmpire < 0 || m_nShownEmpire >= static_cast<int>(m_Empires.size()))
        return;
    if (cModel* logo = LogoOf(*m_Empires[static_cast<size_t>(m_nShownEmpire)]))
    {
        logo->SetHidden(false);
        logo->SetScene(m_Screen->m_Scene.get());
        logo->SetPosition(LOGO_POSITION);
        logo->SetScale({LOGO_SCALE, LOGO_SCALE, LOGO_SCALE});
        cGuiHelper::RotateModel(*logo, {0, 0, 1}, LOGO_TURN);
    }
}

cModel* cResearchScreen::LogoOf(const cEmpire& empire)
{
    if (empire.m_LogoModelName.IsEmpty())
        return nullptr;
    auto [entry, added] = m_LogoModels.try_emplace(empire.m_LogoModelName);
    if (added && FileExists(empire.m_LogoModelName))
        entry->second = cBMODLoader::Load<cDynamicModel>(empire.m_LogoModelName);
    return entry->second.get();
}

void cResearchScreen::HideLogos()
{
    for (auto& [name, model] : m_LogoModels)
        if (model)
            model->SetHidden(true);
}

void cResearchScreen::DrawPage()
{
    UpdateEmpires(false);
    cGuiHelper::Get().DrawWaitingText();
    if (IsSliding())
    {
        for (cVellocText* text : {m_pDescText, m_pResearchedText})
            if (text)
                text->Hide();
        if (m_bClosed)
            m_Screen->Deactivate();
        return;
    }
    if (!m_pShownEmpire)
        return;
    DrawEmpireHeading();
    const float rowHeight = RowHeight();
    // A mark stands where its row would be unscrolled; it follows the list's scrolling, and is left out while its
    // row is out of sight, so that it never lies over the text around the list.
    for (const tVec2<float>& mark : m_AreaRowMarks)
    {
        const cVellocListBox* list = mark.x < RIGHT_BOX_X ? m_pInventionList1 : m_pInventionList2;
        const int top = list ? list->m_TopLine : 0;
        const float y = mark.y - static_cast<float>(top) * rowHeight;
        if (list && IsRowInSight(*list, y, rowHeight))
            DrawScreenRect({mark.x, y}, {ROW_WIDTH, rowHeight}, AREA_ROW_COLOUR);
    }
    if (m_pSelectedInvention)
        DrawSelectionBox(rowHeight);
    if (m_pResearchedText)
        m_pResearchedText->Show();
    if (m_pDescText)
    {
        // What the invention still needs heads its description, so that an invention picked on the technology tree
        // says why it cannot be researched yet. One that no row holds, as such a design before it is listed, is
        // named above them, since no selected row names it.
        CString description;
        if (m_pSelectedInvention)
        {
            if (!IsSelectionListed())
                description = "#cvkek#" + m_pSelectedInvention->GetName();
            const CString needs = DescribeNeeds(*m_pSelectedInvention);
            if (!needs.IsEmpty())
                description += (description.IsEmpty() ? "" : "#b#") + needs;
            if (const argb own = m_pDescText->m_Color; !description.IsEmpty())
                description += CStringFormat("#b##c%d,%d,%d,%d#", own.Red(), own.Green(), own.Blue(), own.Alpha());
            description += m_pSelectedInvention->m_Description;
        }
        if (description != m_pDescText->GetText())
            m_pDescText->SetText(description);
        m_pSelectedInvention ? m_pDescText->Show() : m_pDescText->Hide();
    }
    WriteResearchText(DrawResearchHeading());
    LightAreaButtons();
}

void cResearchScreen::DrawEmpireHeading()
{
    if (!m_pEmpireText)
        return;
    const cEmpire& empire = *m_pShownEmpire;
    CString heading = empire.GetName();
    if (cGame::Get().IsNetworkSession() && !empire.IsHumanPlayer())
        heading = empire.GetStatistics().m_PlayerName + " - " + empire.GetName();
    if (heading != m_pEmpireText->GetText())
        m_pEmpireText->SetText(heading);
    m_pEmpireText->GetArea().SetPosition(EMPIRE_TEXT_AT.x, EMPIRE_TEXT_AT.y);
    m_pEmpireText->Show();
    m_pEmpireText->SetColor(argb(static_cast<uint32_t>(empire.m_Color)));
}

bool cResearchScreen::IsSelectionListed() const
{
    const auto holds = [this](const cVellocListBox* list) {
        return list && list->m_Cursor != cVellocListBox::NO_LINE &&
               list->GetSelectedKey().View() == m_pSelectedInvention->m_Name.View();
    };
    return m_pSelectedInvention && (holds(m_pInventionList1) || holds(m_pInventionList2));
}

bool cResearchScreen::IsRowInSight(const cVellocListBox& list, float y, float rowHeight)
{
    // Half a row of slack for the rounding of the box's place.
    const float last = FIRST_ROW_Y + static_cast<float>(list.GetVisibleLines() - 1) * rowHeight;
    return y > FIRST_ROW_Y - 0.5F * rowHeight && y < last + 0.5F * rowHeight;
}

void cResearchScreen::DrawSelectionBox(float rowHeight) const
{
    const auto holdsBox = [](const cVellocListBox* list) {
        return list && list->m_Cursor != cVellocListBox::NO_LINE && list->GetLineCount() > 0;
    };
    const cVellocListBox* list = holdsBox(m_pInventionList1)   ? m_pInventionList1
                                 : holdsBox(m_pInventionList2) ? m_pInventionList2
                                                               : nullptr;
    if (!list)
        return;
    const float x = list == m_pInventionList1 ? LEFT_BOX_X : RIGHT_BOX_X;
    const int row = list->m_Cursor;
    const float y = std::trunc(static_cast<float>(row - list->m_TopLine) * rowHeight + FIRST_ROW_Y);
    if (!IsRowInSight(*list, y, rowHeight))
        return;
    const bool focused = cVelloc::Get() && cVelloc::Get()->GetFocus() == list;
    DrawScreenRect({x, y}, {ROW_WIDTH, rowHeight}, focused ? FOCUSED_BOX_COLOUR : BOX_COLOUR);
    const float arrowX = x + ROW_WIDTH - 0.5F * rowHeight;
    DrawScreenTriangle({arrowX, y + 0.25F * rowHeight}, 0.35F * rowHeight, Pi, row != 0 ? ARROW_GREEN : ARROW_RED);
    DrawScreenTriangle({arrowX, y + 0.75F * rowHeight}, 0.35F * rowHeight, 0,
                       row < list->GetLineCount() - 1 ? ARROW_GREEN : ARROW_RED);
}

CString cResearchScreen::DrawResearchHeading()
{
    const cResearch* research = m_pShownEmpire->GetResearch();
    const cInvention* current = research ? research->m_CurrentInvention : nullptr;
    if (current && (current->IsShownInResearch() || DebugAllViewMode != 0))
    {
        DrawProgressBar(*m_pShownEmpire, *current);
        return CStringFormat("%s", current->GetName());
    }
    return MaySeeResearchOf(*m_pShownEmpire) ? "#iC_RES_01#" : "#iC_RES_02#";
}

void cResearchScreen::WriteResearchText(const CString& heading)
{
    if (!m_pResearchedText)
        return;
    CString text;
    if (MaySeeResearchOf(*m_pShownEmpire))
    {
        const float points = m_pShownEmpire->m_ResearchPoints;
        if (points == UNLIMITED_POINTS)
            text = CStringFormat("%s#b##b##iC_RES_03#", heading);
        else if (m_pSelectedInvention)
        {
            const CString pointsText = points > 0 ? CStringFormat("%.0f", static_cast<double>(points))
                                                  : CStringFormat("%s%.0f", cGuiHelper::Get().FormatBlinkRed(), 0.0);
            text = CStringFormat("%s#b##b##iC_RES_04#: %.0f/%s", heading,
                                 static_cast<double>(m_pSelectedInvention->GetResearchPrice()), pointsText);
        }
        else
            text = CStringFormat("%s", heading);
    }
    else if (m_pSelectedInvention)
        text = heading;
    else
        return;
    if (text != m_pResearchedText->GetText())
        m_pResearchedText->SetText(text);
}

void cResearchScreen::LightAreaButtons()
{
    cModel* model = m_Screen->GetModel();
    if (!model)
        return;
    const tVec2<int> mouse = MouseState().GetWholePosition();
    const cVellocControl* underMouse = m_Screen->GetControlAt(mouse.x, mouse.y);
    for (int button = 1; button <= AREA_COUNT; ++button)
    {
        const cVellocControl* control = m_Screen->FindControl(CStringFormat("Button%d", button).Str());
        const bool lit = (control && control == underMouse) || ButtonOfArea(m_nArea) == button;
        const int arc = AREA_COUNT + 1 - button;
        if (lit)
            model->PlayAnimation(CStringFormat("iv0%d_light", arc).Str(), 1);
        else
        {
            const CString scale = CStringFormat("iv0%d_scale", arc);
            model->PlayAnimation(scale.Str(), cGuiHelper::GetTrackLength(*model, scale));
        }
    }
}
