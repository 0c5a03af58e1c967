#include "COMMON/Velloc/VellocBorderDrawer.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocControl.h"

#include <algorithm>

namespace
{
/// Closes the top right corner of a flat outline.
constexpr float TOP_LINE_OVERHANG = 0.5f;

/// Zero without an image.
tVec2<float> SizeOf(const tRef<cImage3d>& image)
{
    if (!image)
        return Vec2Zero;
    return {static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight())};
}

float RoundToTiles(float length, std::initializer_list<float> tiles)
{
    for (const float tile : tiles)
    {
        if (tile > 0)
            length = std::trunc(length / tile + 0.5f) * tile;
    }
    return length;
}

/// The numbers of the first tile and the one after the last, of those along a length that touch the screen.
std::pair<int, int> GetVisibleTiles(float start, float length, float tile, float screenSize)
{
    return {std::max(FloatToInt(-start / tile), 0), FloatToInt(std::ceil(std::min(length, screenSize - start) / tile))};
}

/// Covers the rectangle with whole tiles, from its top left corner.
void DrawTiles(const tRef<cImage3d>& image, tVec2<float> position, tVec2<float> size)
{
    if (!image)
        return;

    const tVec2<float> tile = SizeOf(image);
    const auto [firstColumn, endColumn] = GetVisibleTiles(position.x, size.x, tile.x, cGfxApi::VirtualWidth);
    const auto [firstRow, endRow] = GetVisibleTiles(position.y, size.y, tile.y, cGfxApi::VirtualHeight);
    for (int row = firstRow; row < endRow; ++row)
    {
        for (int column = firstColumn; column < endColumn; ++column)
            image->Draw(position.x + static_cast<float>(column) * tile.x,
                        position.y + static_cast<float>(row) * tile.y);
    }
}

void DrawOnce(const tRef<cImage3d>& image, float x, float y)
{
    if (image)
        image->Draw(x, y);
}
} // namespace

cVellocBorderDrawer::cVellocBorderDrawer(const cIASection* block, const cVellocControl& control)
{
    if (const cIASection* ownBlock = block ? block->GetSection("BorderDrawer") : nullptr)
        Read(*ownBlock);

    const cVellocRect rect = control.GetArea().GetRect();
    m_X = rect.x;
    m_Y = rect.y;
    SetSize(rect.width, rect.height);
}

cVellocBorderDrawer::~cVellocBorderDrawer() = default;

void cVellocBorderDrawer::Read(const cIASection& block)
{
    m_bActive = true;
    block.Read("SimpleBackground", m_bSimpleBackground);
    block.Read("SimpleBorder", m_bSimpleBorder);
    if (const cIAItem* color = block.GetItem("BackgroundColor"))
        m_BackgroundColor = InfItemToArgb(*color);
    if (const cIAItem* color = block.GetItem("BorderColor"))
        m_BorderColor = InfItemToArgb(*color);

    const std::pair<const char*, tRef<cImage3d>&> pictures[] = {{"TopLeft", m_pTopLeft},
                                                                {"TopRight", m_pTopRight},
                                                                {"BottomLeft", m_pBottomLeft},
                                                                {"BottomRight", m_pBottomRight},
                                                                {"Top", m_pTop},
                                                                {"Bottom", m_pBottom},
                                                                {"Left", m_pLeft},
                                                                {"Right", m_pRight},
                                                                {"Background", m_pBackground}};
    for (const auto& [key, picture] : pictures)
        picture = LoadInterfaceImage(block.GetString(key));

    m_PosDelta = ReadVec2(block, "PosDelta");
}

void cVellocBorderDrawer::SetSize(float width, float height)
{
    m_Width = RoundToTiles(width, {SizeOf(m_pTop).x, SizeOf(m_pBottom).x, SizeOf(m_pBackground).x});
    m_Height = RoundToTiles(height, {SizeOf(m_pLeft).y, SizeOf(m_pRight).y, SizeOf(m_pBackground).y});
}

void cVellocBorderDrawer::Draw() const
{
    cGfxApi::SetRenderState(eRenderState::LastPixel, true);
    if (!m_bActive)
        return;

    if (m_bSimpleBorder)
        DrawOutline();
    else
    {
        DrawCorners();
        DrawEdges();
    }
    DrawBackground();
}

tVec2<float> cVellocBorderDrawer::GetRimBefore() const
{
    if (!m_bActive || m_bSimpleBorder)
        return Vec2Zero;
    return {std::max({SizeOf(m_pTopLeft).x, SizeOf(m_pLeft).x, SizeOf(m_pBottomLeft).x}),
            std::max({SizeOf(m_pTopLeft).y, SizeOf(m_pTop).y, SizeOf(m_pTopRight).y})};
}

tVec2<float> cVellocBorderDrawer::GetRimAfter() const
{
    if (!m_bActive || m_bSimpleBorder)
        return Vec2Zero;
    return {std::max({SizeOf(m_pTopRight).x, SizeOf(m_pRight).x, SizeOf(m_pBottomRight).x}),
            std::max({SizeOf(m_pBottomLeft).y, SizeOf(m_pBottom).y, SizeOf(m_pBottomRight).y})};
}

void cVellocBorderDrawer::DrawOutline() const
{
    const float right = m_X + m_Width;
    const float bottom = m_Y + m_Height;
    DrawScreenLine({m_X, m_Y}, {right + TOP_LINE_OVERHANG, m_Y}, m_BorderColor);
    DrawScreenLine({m_X, m_Y}, {m_X, bottom}, m_BorderColor);
    DrawScreenLine({right, bottom}, {right, m_Y}, m_BorderColor);
    DrawScreenLine({m_X, bottom}, {right, bottom}, m_BorderColor);
}

void cVellocBorderDrawer::DrawCorners() const
{
    DrawOnce(m_pTopLeft, m_X - SizeOf(m_pTopLeft).x, m_Y - SizeOf(m_pTopLeft).y);
    DrawOnce(m_pBottomLeft, m_X - SizeOf(m_pBottomLeft).x, m_Y + m_Height);
    DrawOnce(m_pBottomRight, m_X + m_Width, m_Y + m_Height);
    DrawOnce(m_pTopRight, m_X + m_Width, m_Y - SizeOf(m_pTopRight).y);
}

void cVellocBorderDrawer::DrawEdges() const
{
    DrawTiles(m_pTop, {m_X, m_Y - SizeOf(m_pTop).y}, {m_Width, SizeOf(m_pTop).y});
    DrawTiles(m_pBottom, {m_X, m_Y + m_Height}, {m_Width, SizeOf(m_pBottom).y});
    DrawTiles(m_pLeft, {m_X - SizeOf(m_pLeft).x, m_Y}, {SizeOf(m_pLeft).x, m_Height});
    DrawTiles(m_pRight, {m_X + m_Width, m_Y}, {SizeOf(m_pRight).x, m_Height});
}

void cVellocBorderDrawer::DrawBackground() const
{
    if (m_bSimpleBackground)
        DrawScreenRect({m_X, m_Y}, GetSize(), m_BackgroundColor);
    else
        DrawTiles(m_pBackground, {m_X, m_Y}, GetSize());
}
