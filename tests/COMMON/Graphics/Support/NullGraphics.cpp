#include "tests/COMMON/Graphics/Support/NullGraphics.h"

cNullGraphics::cNullGraphics(int width, int height)
{
    cGfxApi::Init(cGfxApi::eBackend::Null);
    cGfxApi::CreateDevice(nullptr, false, width, height);
}

cNullGraphics::~cNullGraphics()
{
    cGfxApi::Release();
}

cNullDevice& cNullGraphics::Device()
{
    return dynamic_cast<cNullDevice&>(*cGfxApi::Device);
}

cNullGraphicsTest::cNullGraphicsTest(int width, int height) : m_Graphics(width, height)
{
    Device().m_Recording = true;
}
