#include "COMMON/Velloc/VellocToolTip.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocBorderDrawer.h"
#include "COMMON/Velloc/VellocControl.h"

#include <algorithm>

namespace
{
constexpr float FRAME_MARGIN = 1;
} // namespace

cVellocToolTip::cVellocToolTip(CString text, const cVellocControl& control)
    : m_Source(text),
      m_Text(std::move(text)),
      m_Frame(std::make_unique<cVellocBorderDrawer>(cVelloc::Get()->GetToolTipBlock(), control)),
      m_Control(control)
{
}

cVellocToolTip::~cVellocToolTip() = default;

void cVellocToolTip::SetText(const CString& text, bool hideWhilePressed)
{
    if (text == m_Source)
        return;

    m_Source = text;
    m_Text = text;
    m_Translated = false;
    m_HideWhilePressed = hideWhilePressed;
    m_FlippedLeft = m_FlippedUp = false;
    m_FixedPosition.reset();
}

void cVellocToolTip::Draw()
{
    const cMouse& mouse = cMouse::Get();
    if (m_Text.IsEmpty() || mouse.IsHidden())
        return;

    if (!m_Translated)
    {
        m_Text = Translate(m_Text);
        m_Translated = true;
    }
    cText& printer = cText::Get();
    if (!printer.HasFonts())
        return;

    const cVellocToolTipStyle& style = cVelloc::Get()->GetToolTipStyle();
    // The box width too is the tip's own, not what the last drawer left: the box is measured with it, and a text
    // printed under another one would wrap below its box. The frame's drawing may change the printer in between.
    const auto preparePrinter = [&] {
        printer.SelectFont(style.m_Font);
        printer.m_Alignment = style.m_Alignment;
        printer.m_Color = style.m_Color;
        printer.m_BoxWidth = TEXT_UNLIMITED;
    };
    preparePrinter();

    // Where the cursor keeps its size in pixels, the text does too; the box is placed in virtual units all the same.
    const tVec2<float> pixelSize = mouse.GetPixelSize();
    const tVec2<float> size = printer.MeasureText(m_Text, mouse.Scales()) * pixelSize;
    tVec2<float> position = Place(size, (mouse.GetCursorSize() - mouse.GetHotSpot()) * pixelSize);

    m_Frame->m_X = position.x - FRAME_MARGIN;
    m_Frame->m_Y = position.y - FRAME_MARGIN;
    m_Frame->SetSize(size.x + 2 * FRAME_MARGIN, size.y + 2 * FRAME_MARGIN);
    if (const std::optional<cVellocRect> clearance = m_Control.GetToolTipClearance(GetPlace()))
    {
        const float down = KeepFrameClearOf(*clearance);
        m_Frame->m_Y += down;
        position.y += down;
    }
    const tVec2<float> shift = KeepFrameOnScreen();
    m_Frame->m_X += shift.x;
    m_Frame->m_Y += shift.y;
    position += shift;
    m_Frame->Draw();
    preparePrinter();
    printer.Print(m_Text, position.x, position.y, mouse.Scales());
}

tVec2<float> cVellocToolTip::GetBasePoint() const
{
    tVec2<float> point = MouseState().m_Position;
    if (m_FixedPosition)
    {
        point.x = static_cast<float>(m_FixedPosition->x) * cGfxApi::VirtualWidth / cGfxApi::ScreenWidth;
        point.y = static_cast<float>(m_FixedPosition->y) * cGfxApi::VirtualHeight / cGfxApi::ScreenHeight;
    }
    return {std::trunc(point.x), std::trunc(point.y)};
}

tVec2<float> cVellocToolTip::Place(tVec2<float> size, tVec2<float> cursorOffset)
{
    const tVec2<float> base = GetBasePoint();
    m_FlippedLeft |= base.x + cursorOffset.x + size.x >= cGfxApi::VirtualWidth;
    m_FlippedUp |= base.y + size.y >= cGfxApi::VirtualHeight;

    // The frame stays on the screen too, even where the text is too wide for the side that it is on.
    const float x = std::clamp(m_FlippedLeft ? base.x - size.x : base.x + cursorOffset.x, FRAME_MARGIN,
                               std::max(FRAME_MARGIN, cGfxApi::VirtualWidth - FRAME_MARGIN - size.x));
    const float y = m_FlippedUp ? base.y - size.y : base.y;
    if (y >= 0)
        return {x, y};

    m_FlippedUp = false;
    return {x, base.y + cursorOffset.y};
}

eToolTipPlace cVellocToolTip::GetPlace() const
{
    if (m_FixedPosition)
        return TOOLTIP_SET_BY_SCREEN;
    return m_FlippedLeft ? TOOLTIP_LEFT_OF_CURSOR : TOOLTIP_BESIDE_CURSOR;
}

float cVellocToolTip::KeepFrameClearOf(const cVellocRect& area) const
{
    const tVec2<float> before = m_Frame->GetRimBefore();
    const tVec2<float> after = m_Frame->GetRimAfter();
    const float left = m_Frame->m_X - before.x;
    const float top = m_Frame->m_Y - before.y;
    const tVec2<float> size = m_Frame->GetSize() + before + after;
    if (left + size.x <= area.x || left >= area.x + area.width || top + size.y <= area.y || top >= area.y + area.height)
        return 0;
    const float below = area.y + area.height + FRAME_MARGIN;
    if (below + size.y <= cGfxApi::VirtualHeight)
        return below - top;
    const float above = area.y - FRAME_MARGIN - size.y;
    return above >= 0 ? above - top : 0;
}

tVec2<float> cVellocToolTip::KeepFrameOnScreen() const
{
    // The frame's pictures lie outside its rectangle, and its size grows to whole tiles: all of it stays on the
    // screen, the left and top edges first where the screen is too small for it.
    const tVec2<float> before = m_Frame->GetRimBefore();
    const tVec2<float> after = m_Frame->GetRimAfter();
    const auto along = [](float start, float length, float rimBefore, float rimAfter, float screen) {
        const float overEnd = start + length + rimAfter - screen;
        return std::max(overEnd > 0 ? -overEnd : 0.0f, rimBefore - start);
    };
    return {along(m_Frame->m_X, m_Frame->GetSize().x, before.x, after.x, cGfxApi::VirtualWidth),
            along(m_Frame->m_Y, m_Frame->GetSize().y, before.y, after.y, cGfxApi::VirtualHeight)};
}
