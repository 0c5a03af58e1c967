#include "tests/COMMON/Velloc/Support/FrameTest.h"

#include <algorithm>

cFrameTest::cFrameTest(int width, int height) : cVellocTest(width, height)
{
    Device().m_Recording = false;
}

const std::vector<cRecordedDraw>& cFrameTest::DrawFrame()
{
    Draws().clear();
    Device().m_Recording = true;
    NextFrame();
    Device().m_Recording = false;
    return Draws();
}

cVellocRect cFrameTest::DrawFirstQuad()
{
    const auto corners = DrawFrame().at(0).Vertices<tVec2<float>>();
    const auto [left, right] = std::ranges::minmax(corners, {}, &tVec2<float>::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &tVec2<float>::y);
    return {std::ceil(left.x), std::ceil(top.y), std::round(right.x - left.x), std::round(bottom.y - top.y)};
}
