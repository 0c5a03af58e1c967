#include "tests/COMMON/Graphics/Support/RealGraphics.h"

cRealGraphics::cRealGraphics(int width, int height)
    : m_Window({.m_Title = "Test", .m_Size = {width, height}, .m_Hidden = true})
{
    cGfxApi::Init();
    if (!cGfxApi::CreateDevice(&m_Window, false, width, height))
        throw std::runtime_error("There is no OpenGL device to test with.");
    cGfxApi::BeginRender();
    cGfxApi::ClearBuffers();
}

cRealGraphics::~cRealGraphics()
{
    cGfxApi::Release();
}

cOpenGlDevice& cRealGraphics::Device()
{
    return dynamic_cast<cOpenGlDevice&>(*cGfxApi::Device);
}

void cRealGraphicsTest::Resize(int width, int height)
{
    const cGfxApi::DisplaySettings request{.BackBufferWidth = width, .BackBufferHeight = height};
    cGfxApi::ResetDevice(&request);
    cGfxApi::BeginRender();
    cGfxApi::ClearBuffers();
}

cPicture cRealGraphicsTest::TakePicture(const std::string& name)
{
    cPicture picture = cPicture::Of(Device());
    if (!name.empty())
        picture.Save(name);
    return picture;
}
