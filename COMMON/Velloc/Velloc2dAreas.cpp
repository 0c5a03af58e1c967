#include "COMMON/Velloc/Velloc2dAreas.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocSpanBuffer.h"

cVelloc2dAreas::cVelloc2dAreas(const cIASection& block)
    : m_Scales(block.GetBool("Scales", true)),
      m_RelativePos(ReadVec2(block, "RelativePos")),
      m_NonScalingCenter(ReadVec2(block, "NonScalingCenter")),
      m_ScaledCenter(m_NonScalingCenter * tVec2<float>(cGfxApi::ScaleX, cGfxApi::ScaleY))
{
    for (const cIAItem& item : block.GetItems())
    {
        if (item.GetName() != "TwoDArea")
            continue;

        const tVec2<float> position = Place(InfItemToVec2(item));
        const tVec2<float> size = tVec2<float>(item.GetFloat(2), item.GetFloat(3)) * GetPixelSize();
        m_Areas.push_back({position.x, position.y, size.x, size.y});
    }
}

tVec2<float> cVelloc2dAreas::Place(tVec2<float> position) const
{
    position += m_RelativePos;
    return m_Scales ? position : (position - m_NonScalingCenter + m_ScaledCenter) * GetPixelSize();
}

void cVelloc2dAreas::SetPosition(float x, float y, int index)
{
    if (HasRect(index))
        m_Areas[index] = {x, y, m_Areas[index].width, m_Areas[index].height};
}

void cVelloc2dAreas::SetSize(float width, float height, int index)
{
    if (HasRect(index))
        m_Areas[index] = {m_Areas[index].x, m_Areas[index].y, width, height};
}

tVec2<float> cVelloc2dAreas::GetPixelSize() const
{
    return m_Scales ? Vec2One : tVec2<float>(cGfxApi::InvScaleX, cGfxApi::InvScaleY);
}

void cVelloc2dAreas::AddToSpanBuffer(cVellocSpanBuffer& buffer, int value) const
{
    for (const cVellocRect& rect : m_Areas)
        buffer.AddRectangle(rect.x, rect.y, rect.width, rect.height, value);
}

void cVelloc2dAreas::DebugDraw(argb color) const
{
    for (const cVellocRect& rect : m_Areas)
        DrawScreenWireRect(rect.GetPosition(), rect.GetSize(), color);
}
