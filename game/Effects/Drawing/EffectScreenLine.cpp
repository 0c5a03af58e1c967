#include "game/Effects/Drawing/EffectScreenLine.h"

void cEffectScreenLine::Render() const
{
    const tVec2<float> start = m_start * GetScreenScale();
    const tVec2<float> end = m_end * GetScreenScale();
    if (start == end)
        return;

    const tVec2<float> along = (end - start).Normalized();
    const tVec2<float> halfAcross = tVec2<float>(-along.y, along.x) * GetScreenScale() / 2;
    DrawFan({{{start + halfAcross * m_startWidth, {0, 0}},
              {start - halfAcross * m_startWidth, {1, 0}},
              {end - halfAcross * m_endWidth, {1, 1}},
              {end + halfAcross * m_endWidth, {0, 1}}}});
}
