#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/Entities/Empire/Invention.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GUI/TechTree/TechTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr const char* LABEL_FONT = "sima";
constexpr float FOLD_SPEED = 5; ///< Openness and highlight for each second.
constexpr argb LABEL_SHADOW_BLACK = ArgbBlack;

constexpr argb GREY_EDGE{255, 128, 128, 128};
constexpr argb SELECT_EDGE{255, 255, 76, 0};
constexpr int UNRESEARCHED_LABEL = 208;

struct sEdgeLook
{
    float m_Width;
    float m_Length; ///< Of one texture repetition.
};
constexpr sEdgeLook DEFAULT_EDGE = {40, 250};
constexpr sEdgeLook RESEARCH_EDGE = {20, 250};
constexpr sEdgeLook SELECT_EDGE_LOOK = {50, 500};

int FadeAlpha(const cTechTreeView& view)
{
    return static_cast<int>(255 * view.GetFade());
}

bool IsResearched(const cInvention& invention)
{
    return invention.m_State == INVENTION_RESEARCHED;
}

bool IsShownInFull(const cInvention& invention)
{
    return IsResearched(invention) || invention.m_PlayerViewState == PLAYER_VIEW_SHOWN;
}

/// A text with a black shadow two units to the lower right.
void PrintShadowed(std::string_view text, tVec2<float> at, argb color, int alpha)
{
    cText& printer = cText::Get();
    printer.SelectFont(LABEL_FONT);
    printer.m_Color = LABEL_SHADOW_BLACK.WithAlpha(alpha);
    printer.PrintLine(text, at.x + 2, at.y + 2);
    printer.m_Color = color.WithAlpha(alpha);
    printer.PrintLine(text, at.x, at.y);
}

void RenderIcons(const std::vector<std::unique_ptr<cEffectBillboard>>& icons, tVec2<float> at, tVec2<float> size,
                 argb color)
{
    for (const std::unique_ptr<cEffectBillboard>& icon : icons)
    {
        icon->m_pos = at;
        icon->m_size = size;
        icon->m_color = color;
        icon->Render();
    }
}

void DrawLine(cEffectScreenLine& line, tVec2<float> from, tVec2<float> to, argb color, const sEdgeLook& look)
{
    line.m_start = from;
    line.m_end = to;
    line.m_startWidth = line.m_endWidth = look.m_Width;
    line.m_color = color;
    line.m_uvSize = {1, (to - from).Length() / look.m_Length};
    line.Render();
}
} // namespace

// Orbits and labels.

void cTechTreeCircle::Draw(const cTechTreeView& view) const
{
    constexpr float TURN = 2 * std::numbers::pi_v<float>;
    const float radius = view.Breathe(Radius);
    const int corners = static_cast<int>(TURN * radius / 7);
    if (corners <= 0)
        return;
    const float z = view.GetFade();
    const argb color = Color.WithAlpha(static_cast<int>(static_cast<float>(Color.Alpha()) * z));
    const tVec2<float> centre = view.GetCentre();
    const float rx = radius / 2 * view.ScaleX * view.W / 100;
    const float ry = radius / 2 * view.ScaleY * view.H / 100;
    const tVec2<float> first = {centre.x + rx, centre.y};
    const float step = TURN / static_cast<float>(corners);
    tVec2<float> previous = first;
    for (float angle = 0; angle < TURN - step; angle += step)
    {
        const tVec2<float> point = {centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)};
        DrawScreenLine(previous, point, color);
        previous = point;
    }
    DrawScreenLine(previous, first, color);
}

void cTechTreeInfo::Draw(const cTechTreeView& view)
{
    const int alpha = FadeAlpha(view);
    RenderIcons(Icons, GetIconCentre(view), {view.ScaleX * IconSize.x, view.ScaleY * IconSize.y},
                IconColor.WithAlpha(alpha));
    PrintShadowed(Text.Str(), GetTextPos(view), TextColor, alpha);
}

// Nodes.

bool cTechTreeNode::IsMouseOverIcon() const
{
    return !Icons.empty() && Icons.front()->Contains(MouseState().m_Position);
}

void cTechTreeNode::ClearHover()
{
    Hover = 0;
    for (const std::unique_ptr<cTechTreeNode>& child : Children)
        child->ClearHover();
}

int cTechTreeNode::UpdateHover()
{
    const cInvention* invention = GetInvention();
    if (!invention || invention->m_State == INVENTION_UNAVAILABLE)
        return 0;
    size_t asked = 0;
    if (IsShownInFull(*invention))
    {
        Hover = IsMouseOverIcon() ? 1 : 0;
        while (Hover == 0 && asked < Children.size())
            Hover = Children[asked++]->UpdateHover();
    }
    for (size_t i = asked; i < Children.size(); ++i)
        Children[i]->ClearHover();
    return Hover != 0 ? Hover + 1 : 0;
}

bool cTechTreeNode::IsDrawn()
{
    const cInvention* invention = GetInvention();
    return invention && invention->m_State != INVENTION_UNAVAILABLE;
}

void cTechTreeNode::DrawEdge(const cTechTreeView& view, tVec2<float> from, cTechTreeNode& child) const
{
    const tVec2<float> to = child.GetScreenPos(view);
    const int alpha = FadeAlpha(view);
    const bool researched = IsResearched(*child.Invention);
    if (view.EdgeDefault)
        DrawLine(*view.EdgeDefault, from, to, researched ? ArgbWhite.WithAlpha(alpha) : GREY_EDGE.WithAlpha(alpha),
                 DEFAULT_EDGE);
    if (researched && view.EdgeResearch)
        DrawLine(*view.EdgeResearch, from, to, ArgbWhite.WithAlpha(alpha), RESEARCH_EDGE);
    if (child.Highlight != 0 && view.EdgeSelect)
        DrawLine(*view.EdgeSelect, from, to,
                 SELECT_EDGE.WithAlpha(static_cast<int>(255 * view.GetFade() * child.Highlight)), SELECT_EDGE_LOOK);
}

void cTechTreeNode::ShowToolTip(const cTechTreeView& view) const
{
    if (!view.ToolTip)
        return;
    CString text = "#c255,255,255,255#" + Invention->GetName();
    if (const CString needs = cResearchScreen::DescribeNeeds(*Invention); !needs.IsEmpty())
        text += "#b#" + needs;
    if (IsKeyDown(KEY_LEFT_BUTTON))
    {
        if (BaseRequirement)
            text += "#b#(" + BaseRequirement->GetName() + ")";
        text += "#b##aleft##w250##c192,192,192,255#" + Invention->m_Description;
        text += CStringFormat("#b##c224,224,224,255##iTOOL_219#: %d#b##iTOOL_220#: $%d", Invention->GetResearchPrice(),
                              Invention->m_ResearchPrice);
    }
    view.ToolTip->SetText(text, false);
}

void cTechTreeNode::Draw(const cTechTreeView& view, bool parentShownInFull)
{
    if (!IsDrawn())
        return;
    const tVec2<float> position = GetScreenPos(view);
    for (const std::unique_ptr<cTechTreeNode>& child : Children)
        if (child->IsDrawn())
            DrawEdge(view, position, *child);
    const bool shownInFull = parentShownInFull && IsShownInFull(*Invention);
    for (const std::unique_ptr<cTechTreeNode>& child : Children)
        child->Draw(view, shownInFull);

    if (Hover != 0 && shownInFull)
        Highlight = std::min(Highlight + FOLD_SPEED * view.Dt, 1.0F);
    else
        Highlight = std::max(Highlight - FOLD_SPEED * view.Dt, 0.0F);
    if (Hover == 1 && shownInFull)
    {
        ShowToolTip(view);
        cResearchScreen* research = cResearchScreen::GetIfExists();
        if (research && IsKeyDown(KEY_RIGHT_BUTTON))
        {
            research->m_pSelectedInvention = Invention;
            research->m_bPickedOnTree = true;
        }
    }

    const int alpha = FadeAlpha(view);
    const float z = view.GetFade();
    CString label;
    argb labelColor;
    argb iconColor;
    if (shownInFull || !BaseRequirement)
    {
        label = Invention->m_ShortName;
        labelColor = IsResearched(*Invention) ? ArgbWhite.WithAlpha(alpha)
                                              : argb(alpha, UNRESEARCHED_LABEL, UNRESEARCHED_LABEL, UNRESEARCHED_LABEL);
        const auto lit = [&](float from, float to) { return static_cast<int>((from + (to - from) * Highlight) * 255); };
        iconColor = argb(lit(static_cast<float>(alpha) / 255, 1), lit(static_cast<float>(IconColor.Red()) / 255, z),
                         lit(static_cast<float>(IconColor.Green()) / 255, 1),
                         lit(static_cast<float>(IconColor.Blue()) / 255, 1));
    }
    else
    {
        label = "???";
        labelColor = argb(alpha, UNRESEARCHED_LABEL, UNRESEARCHED_LABEL, UNRESEARCHED_LABEL);
        iconColor = GREY_EDGE.WithAlpha(alpha);
    }
    const tVec2<float> iconSize = {view.ScaleX * IconSize.x, view.ScaleY * IconSize.y};
    RenderIcons(Icons, position, iconSize, iconColor);

    // The label stands centred under the icon: the icons are drawn after the texts, and would hide a label that
    // stood on them.
    cText& printer = cText::Get();
    printer.SelectFont(LABEL_FONT);
    const tVec2<float> size = printer.MeasureText(label.Str());
    const tVec2<float> at = {position.x - size.x / 2, position.y + iconSize.y / 2};
    PrintShadowed(label.Str(), at, labelColor, alpha);
}

// Trees.

void cTechTree::Draw(const cTechTreeView& view, bool opening)
{
    cTechTreeView own = view;
    own.ScaleX = ScaleX;
    own.ScaleY = Openness;
    if (opening)
        Openness = std::min(Openness + FOLD_SPEED * view.Dt, 1.0F);
    else if (Openness == 0)
        return;
    else
        Openness = std::max(Openness - FOLD_SPEED * view.Dt, 0.0F);
    for (const std::unique_ptr<cTechTreeCircle>& circle : Circles)
        circle->Draw(own);
    for (const std::unique_ptr<cTechTreeInfo>& info : Infos)
        info->Draw(own);
    for (const std::unique_ptr<cTechTreeNode>& node : Nodes)
    {
        node->UpdateHover();
        node->Draw(own, true);
    }
}
