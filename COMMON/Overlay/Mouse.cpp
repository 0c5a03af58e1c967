#include "COMMON/Overlay/Mouse.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Platform/Window/Window.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include <algorithm>

namespace
{
/// Further out than this, the pointer has left the window for something else.
constexpr float FAR_EDGE_MARGIN = 10;

bool IsAtFarEdge(int pixel, float size)
{
    const float beyond = static_cast<float>(pixel) - size;
    return beyond >= -1 && beyond <= FAR_EDGE_MARGIN;
}

void MoveSystemPointer()
{
    if (cGfxApi::DeviceWindow)
        cGfxApi::DeviceWindow->SetCursorPosition({MouseState().GetPixel().x, MouseState().GetPixel().y});
}
} // namespace

cMouse::cMouse() = default;
cMouse::~cMouse() = default;

void cMouse::LoadCursors(const CString& fileName)
{
    const cInfAnalyzer file(fileName);
    std::vector<cShape> shapes;
    for (const cIASection& section : file.GetRootSection().GetSections())
    {
        shapes.push_back({section.GetName(), cImage3dServer::Get().GetImage(section.RequireItem("Image").GetString()),
                          ReadVec2(section, "HotSpot")});
    }

    m_Scales = file.GetRootSection().GetBool("Scales", true);
    m_Shapes = std::move(shapes);
    m_Current = m_Shapes.empty() ? nullptr : &m_Shapes.front();
}

void cMouse::Draw() const
{
    if (m_Hidden || !m_Current)
        return;

    const tVec2<float> corner = MouseState().m_Position - m_Current->m_HotSpot * GetPixelSize();
    if (m_Scales)
        m_Current->m_Image->Draw(corner.x, corner.y);
    else
        m_Current->m_Image->DrawEx(corner.x, corner.y);
}

tVec2<float> cMouse::GetPixelSize() const
{
    return m_Scales ? Vec2One : tVec2<float>(cGfxApi::InvScaleX, cGfxApi::InvScaleY);
}

void cMouse::SetPosition(int x, int y)
{
    MouseState().SetPixel(x, y);
    MouseState().UpdatePosition();
    MoveSystemPointer();
}

void cMouse::SetVirtualPosition(int x, int y)
{
    MouseState().SetVirtualPosition(x, y);
    MoveSystemPointer();
}

void cMouse::SetFrozen(bool frozen)
{
    m_Frozen = frozen;
    if (frozen)
        m_FrozenPosition = MouseState().GetWholePosition();
}

void cMouse::SetCursor(std::string_view name)
{
    const auto shape = std::ranges::find_if(m_Shapes, [&](const cShape& each) { return each.m_Name == name; });
    if (shape != m_Shapes.end())
        m_Current = &*shape;
}

const CString& cMouse::GetCursorName() const
{
    static const CString none;
    return m_Current ? m_Current->m_Name : none;
}

tVec2<float> cMouse::GetCursorSize() const
{
    if (!m_Current)
        return Vec2Zero;
    return {static_cast<float>(m_Current->m_Image->GetWidth()), static_cast<float>(m_Current->m_Image->GetHeight())};
}

tVec2<float> cMouse::GetHotSpot() const
{
    return m_Current ? m_Current->m_HotSpot : Vec2Zero;
}

void cMouse::Activate(bool active)
{
    m_WindowActive = active;
    if (active && cGfxApi::DeviceWindow)
        cGfxApi::DeviceWindow->ClipCursor(cGfxApi::FullScreen);
}

bool cMouse::IsAtLeftEdge() const
{
    return CanTouchEdges() && MouseState().GetPixel().x <= 0;
}

bool cMouse::IsAtRightEdge() const
{
    return CanTouchEdges() && IsAtFarEdge(MouseState().GetPixel().x, cGfxApi::ScreenWidth);
}

bool cMouse::IsAtTopEdge() const
{
    return CanTouchEdges() && MouseState().GetPixel().y <= 0;
}

bool cMouse::IsAtBottomEdge() const
{
    return CanTouchEdges() && IsAtFarEdge(MouseState().GetPixel().y, cGfxApi::ScreenHeight);
}
