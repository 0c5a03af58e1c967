#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"

#include <cmath>

// Name labels of the overview: placed where they overlap neither each other nor the icons, by a search for free room
// on an occupancy grid of the virtual screen, and kept in place while the camera stands still.

namespace
{
/// The least height of a label, for placement and for its box; a font of taller lines gives its own, so that a
/// label's letters stay inside its box and so apart from the next label's.
constexpr int LABEL_HEIGHT = 14;
constexpr const char* LABEL_FONT = "sima";
constexpr int MARGIN = 5;
constexpr int SAMPLE_STEP = 4;
constexpr int LABEL_RESET_COUNT = 300;
/// No rectangle of the screen lies farther from its anchor than this, so a search beyond it can only fail.
constexpr float SEARCH_RADIUS_LIMIT = 1060;
constexpr argb HOT_RED{255, 246, 0, 0};

} // namespace

struct cStarmapScreen::cMapLabel
{
    cSpaceEntity* m_Entity = nullptr; ///< For a group, its first ship.
    CString m_Text;
    argb m_Color;
    bool m_Pulses = false;
    bool m_Planet = false;
};

namespace
{

/// What the entity's label says and how it looks; false for an entity without one.
bool DescribeLabel(cSpaceEntity& entity, const cEmpire* own, cStarmapScreen::cMapLabel& label)
{
    label.m_Color = cStarmapScreen::OwnerColor(entity);
    if (auto* group = KindCast<cGroup>(&entity))
    {
        cShip* first = group->GetFirstShip();
        const cBaseSpaceEntity* type = first ? first->GetBase() : nullptr;
        if (!type || !type->m_NameOnMap ||
            (type->m_IconMode != IconModeIcon && type->m_IconMode != IconModeIconShowInMap))
            return false;
        label.m_Entity = first;
        label.m_Text = group->m_Name.IsEmpty() ? first->GetDisplayName() : group->m_Name;
        label.m_Pulses = group->GetOwner() == own && group->IsInBattle();
        return true;
    }
    if (KindCast<cPlanet>(&entity))
    {
        if (!entity.IsVisibleTo(own))
            return false;
        label.m_Entity = &entity;
        label.m_Text = entity.m_Name;
        label.m_Planet = true;
        return true;
    }
    if (KindCast<cJumpNode>(&entity))
    {
        label.m_Entity = &entity;
        label.m_Text = entity.GetDisplayName();
        return true;
    }
    return false;
}

/// The cell after `cell` that the free test looks at, up to the last one before `end`; `end` once that is done.
int32_t NextSample(int32_t cell, int32_t end)
{
    if (cell + SAMPLE_STEP < end - 1)
        return cell + SAMPLE_STEP;
    return cell < end - 1 ? end - 1 : end;
}

int CharacterSum(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    const std::string_view view = text.View();
    return static_cast<signed char>(view.front()) + static_cast<signed char>(view.back());
}

argb PulsedColor(argb color, float phase, int alpha)
{
    const float v = (Sin(phase) + 1) * 128;
    auto up = [v](uint8_t c) { return static_cast<int>(std::min(static_cast<float>(c) + v, 255.0f)); };
    auto down = [v](uint8_t c) { return static_cast<int>(std::max(static_cast<float>(c) - v, 0.0f)); };
    if (color.WithAlpha(255) == HOT_RED)
        return {alpha, up(color.Red()), up(color.Green()), up(color.Blue())};
    return {alpha, up(color.Red()), down(color.Green()), down(color.Blue())};
}

tVec2<float> NearestMidpoint(tVec2<float> anchor, int left, int top, int right, int bottom)
{
    const std::array<tVec2<float>, 4> midpoints = {{
        {static_cast<float>(left + (right - left) / 2), static_cast<float>(top)},
        {static_cast<float>(right), static_cast<float>(top + (bottom - top) / 2)},
        {static_cast<float>(left + (right - left) / 2), static_cast<float>(bottom)},
        {static_cast<float>(left), static_cast<float>(top + (bottom - top) / 2)},
    }};
    tVec2<float> best = midpoints[0];
    float bestDistance = -1;
    for (const tVec2<float>& m : midpoints)
    {
        const float d = (m.x - anchor.x) * (m.x - anchor.x) + (m.y - anchor.y) * (m.y - anchor.y);
        if (bestDistance < 0 || d < bestDistance)
        {
            best = m;
            bestDistance = d;
        }
    }
    return best;
}
} // namespace

void cStarmapScreen::ClearLabelGrid()
{
    // Taken only once the map draws its overview: the screen stands from the program's start, mostly unseen.
    m_LabelGrid.assign(static_cast<size_t>(VIRTUAL_WIDTH * VIRTUAL_HEIGHT), uint8_t{0});
}

void cStarmapScreen::MarkLabelRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    for (int32_t i = x; i < x + width; ++i)
        for (int32_t j = y; j < y + height; ++j)
            m_LabelGrid[static_cast<size_t>(VIRTUAL_HEIGHT * i + j)] = 1;
}

void cStarmapScreen::MarkLabelRectClipped(int32_t x, int32_t y, int32_t width, int32_t height)
{
    for (int32_t i = std::max(x, 0); i < std::min(x + width, VIRTUAL_WIDTH); ++i)
        for (int32_t j = std::max(y, 0); j < std::min(y + height, VIRTUAL_HEIGHT); ++j)
            m_LabelGrid[static_cast<size_t>(VIRTUAL_HEIGHT * i + j)] = 1;
}

bool cStarmapScreen::IsLabelRectFree(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    const int32_t x0 = x - MARGIN;
    const int32_t x1 = x0 + width + 2 * MARGIN;
    const int32_t y0 = y - MARGIN;
    const int32_t y1 = y0 + height + 2 * MARGIN;
    if (x1 >= VIRTUAL_WIDTH || x0 < 0 || y0 < 0 || y1 >= VIRTUAL_HEIGHT)
        return false;
    auto taken = [this](int32_t cx, int32_t cy) {
        return m_LabelGrid[static_cast<size_t>(VIRTUAL_HEIGHT * cx + cy)] != 0;
    };
    if (taken(x1, y0) || taken(x0, y1) || taken(x1, y1))
        return false;
    // Every fourth cell, and the last row and column too: the samples alone missed a label that reached up to three
    // cells into the margin along an edge, and so left two labels as little as two cells apart.
    for (int32_t cx = x0; cx < x1; cx = NextSample(cx, x1))
        for (int32_t cy = y0; cy < y1; cy = NextSample(cy, y1))
            if (taken(cx, cy))
                return false;
    return true;
}

bool cStarmapScreen::FindLabelPlace(tVec2<float> anchor, const CString& text, int width, tVec2<float>& place) const
{
    const float s = static_cast<float>(CharacterSum(text));
    float t = 3.1415f;
    float r = 0;
    while (r <= SEARCH_RADIUS_LIMIT)
    {
        const tVec2<float> candidate{anchor.x + 60 * Sin(s) + r * Sin(t), anchor.y + 60 * Cos(s) + r * Cos(t)};
        t += 0.1f;
        if (t > 6.283f)
        {
            t = 0;
            r += 10;
        }
        if (IsLabelRectFree(static_cast<int32_t>(candidate.x), static_cast<int32_t>(candidate.y), width, LabelHeight()))
        {
            place = candidate;
            return true;
        }
    }
    return false;
}

int cStarmapScreen::LabelHeight()
{
    return std::max(LABEL_HEIGHT, static_cast<int>(std::ceil(cText::Get().GetFontHeight(LABEL_FONT))));
}

void cStarmapScreen::ForgetLabelPlaces()
{
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (entity.IsAlive())
            entity.m_LabelPos = {-1, -1};
}

void cStarmapScreen::DrawLabels()
{
    if (!(m_NamesShown || m_NamesFade > 0) || !m_Camera || !m_Camera->IsStill() || IsScreenActive("Win"))
    {
        ForgetLabelPlaces();
        return;
    }
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    if (!system || !system->GetScene())
        return;
    // On one line each, whatever the drawing before them left set.
    cText& text = cText::Get();
    text.SelectFont(LABEL_FONT);
    text.m_BoxWidth = TEXT_UNLIMITED;
    text.m_Alignment = ALIGN_NONE;
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || !entity.IsVisibleTo(own) || !entity.IsInShownSolarSystem() ||
            (entity.GetOwner() && entity.GetOwner()->m_HideNamesOnMapMode))
            continue;
        cMapLabel label;
        if (!DescribeLabel(entity, own, label))
            continue;
        m_LabelsDrawn = true;
        if (m_LabelResetCounter == LABEL_RESET_COUNT)
        {
            m_LabelResetCounter = 0;
            ForgetLabelPlaces();
        }
        DrawLabel(entity, label, entity.GetScreenPosition(*system->GetScene()));
    }
}

void cStarmapScreen::DrawLabel(cSpaceEntity& entity, const cStarmapScreen::cMapLabel& label, tVec2<float> anchor)
{
    if (anchor.x < 0 || anchor.x > VIRTUAL_WIDTH || anchor.y < 0 || anchor.y > VIRTUAL_HEIGHT)
        return;
    cText& text = cText::Get();
    const int width = static_cast<int>(text.GetTextWidth(label.m_Text));
    const int height = LabelHeight();
    tVec2<float> place = entity.m_LabelPos;
    const bool kept = place.x != -1 || place.y != -1;
    if (!kept || !IsLabelRectFree(static_cast<int32_t>(place.x), static_cast<int32_t>(place.y), width, height))
        if (!FindLabelPlace(anchor, label.m_Text, width, place))
            return;
    MarkLabelRect(static_cast<int32_t>(place.x), static_cast<int32_t>(place.y), width, height);
    entity.m_LabelPos = place;

    const int left = static_cast<int>(place.x);
    const int top = static_cast<int>(place.y);
    const int right = static_cast<int>(place.x + static_cast<float>(width));
    const int bottom = static_cast<int>(place.y + static_cast<float>(height));
    int alpha = static_cast<int>(m_NamesFade);
    if (entity.m_HighlightOn)
        alpha = static_cast<int>(static_cast<float>(alpha) * (Sin(m_BlinkPhase) + 1) * 127 / 255);
    const argb color = label.m_Color.WithAlpha(alpha);
    DrawScreenRect({static_cast<float>(left), static_cast<float>(top)},
                   {static_cast<float>(right - left), static_cast<float>(bottom - top)},
                   argb(alpha * 100 / 255, 70, 70, 70));
    if (label.m_Planet)
        cGuiHelper::DrawSelectionBox(left - 2, top - 2, right + 2, bottom + 2, argb(0), color);
    cGuiHelper::DrawSelectionBox(left, top, right, bottom, argb(0), color);
    text.m_Color = label.m_Pulses ? PulsedColor(label.m_Color, m_BlinkPhase, alpha) : color;
    text.PrintLine(label.m_Text, place.x, place.y);
    m_LabelHits.Add({left, top, right, bottom, label.m_Entity});
    const tVec2<float> end = NearestMidpoint(anchor, left, top, right, bottom);
    cGuiHelper::DrawLine(anchor.x, anchor.y, end.x, end.y, color.WithAlpha(color.Alpha() / 8), color);
}
