#include "tests/COMMON/Platform/Gpu/PictureFixture.h"

#include <epoxy/gl.h>

cPictureTest::cPictureTest()
{
    m_Device->Resize(SIZE, SIZE);
    Set(eRenderState::Lighting, false);
    Set(eRenderState::CullMode, eCull::None);
    Set(eRenderState::ZEnable, eDepthMode::Off);
    Combine(0, eTextureOp::SelectArg1, eTextureArg::Diffuse);
}

cPictureTest::~cPictureTest()
{
    Picture().Save(std::string("Gpu.") + testing::UnitTest::GetInstance()->current_test_info()->name());
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

void cPictureTest::Combine(uint32_t stage, eTextureOp op, eTextureArg arg1, eTextureArg arg2)
{
    Set(stage, eStageState::ColorOp, op);
    Set(stage, eStageState::ColorArg1, arg1);
    Set(stage, eStageState::ColorArg2, arg2);
    Set(stage, eStageState::AlphaOp, op);
    Set(stage, eStageState::AlphaArg1, arg1);
    Set(stage, eStageState::AlphaArg2, arg2);
}

void cPictureTest::DrawRect(const cPixelRect& rect, argb color, float z, float rhw)
{
    const float left = rect.Left - 0.5f, top = rect.Top - 0.5f, right = rect.Right - 0.5f, bottom = rect.Bottom - 0.5f;
    Draw<cTexturedScreenVertex>(ePrimitive::TriangleStrip, 2,
                                {{left, top, z, rhw, color, 0, 0},
                                 {right, top, z, rhw, color, 1, 0},
                                 {left, bottom, z, rhw, color, 0, 1},
                                 {right, bottom, z, rhw, color, 1, 1}});
}

cPixelRect cPictureTest::NextCell()
{
    const int left = m_CellsUsed % (SIZE / CELL) * CELL, top = m_CellsUsed / (SIZE / CELL) * CELL;
    ++m_CellsUsed;
    m_Device->SetViewport({left, top, CELL, CELL});
    return {left, top, left + CELL, top + CELL};
}

argb cPictureTest::CellColor()
{
    const cViewport& cell = m_Device->State().m_Viewport;
    return Picture().At(cell.X + CELL / 2, cell.Y + CELL / 2);
}
