#include "game/WindowVideoHost.h"

#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Platform/Window/Window.h"

#include <cstring>

namespace
{
void DrawQuad(const cVideoFrame& frame)
{
    const auto corner = [&](float right, float bottom) {
        return cTexturedScreenVertex{.x = right * cGfxApi::ScreenWidth,
                                     .y = frame.m_Top + bottom * frame.m_Height,
                                     .z = 0,
                                     .rhw = 1,
                                     .color = ArgbWhite,
                                     .tu = right * frame.m_TextureExtent.x,
                                     .tv = bottom * frame.m_TextureExtent.y};
    };
    const cTexturedScreenVertex corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    cGfxApi::DrawVertices(ePrimitive::TriangleStrip, 2, corners);
}
} // namespace

tVec2<int> cWindowVideoHost::GetScreenSize() const
{
    return {cGfxApi::PresentParams.BackBufferWidth, cGfxApi::PresentParams.BackBufferHeight};
}

bool cWindowVideoHost::CreateTexture(tVec2<int> size)
{
    m_Texture = cGfxApi::Device->CreateTexture({.m_Width = static_cast<uint32_t>(size.x),
                                                .m_Height = static_cast<uint32_t>(size.y),
                                                .m_Format = ePixelFormat::X8R8G8B8});
    return m_Texture != nullptr;
}

void cWindowVideoHost::ReleaseTexture()
{
    if (std::exchange(m_Texture, nullptr))
        cGfxApi::SetDeviceTexture(0, nullptr);
}

void cWindowVideoHost::Clear()
{
    cGfxApi::BeginRender();
    cGfxApi::ClearBuffers();
    cGfxApi::EndRender(false);
}

void cWindowVideoHost::ShowFrame(const cVideoFrame& frame)
{
    cGfxApi::BeginRender();
    Upload(frame);
    cGfxApi::ApplyPass(cGfxApi::ScreenTexturePass);
    cGfxApi::SetDeviceTexture(0, m_Texture);
    cGfxApi::SetRenderStateTracked(eRenderState::TextureFactor, ArgbWhite);
    DrawQuad(frame);
    cGfxApi::EndRender(false);
}

void cWindowVideoHost::Upload(const cVideoFrame& frame)
{
    const cLockedRect target = m_Texture->Lock();
    for (int y = 0; y < frame.m_Size.y; ++y)
    {
        const auto row = frame.m_Pixels.subspan(y * frame.m_Size.x, frame.m_Size.x);
        std::memcpy(target.Bits + y * target.Pitch, row.data(), row.size_bytes());
    }
    m_Texture->Unlock();
}

std::optional<eVideoInput> cWindowVideoHost::PumpEvents()
{
    using enum cWindowEvent::eKind;

    while (const std::optional<cWindowEvent> event = m_Window.PollEvent())
    {
        if (event->m_Kind == ButtonDown)
            return eVideoInput::MouseButton;
        if (event->m_Kind == KeyDown)
            return event->m_Value == KEY_ESCAPE ? eVideoInput::EscapeKey : eVideoInput::OtherKey;

        // What a dropped key types is dropped with it.
        if (event->m_Kind != Character && event->m_Kind != ComposedCharacter)
            m_Dispatch(*event);
        if (event->m_Kind == CloseRequested)
            return eVideoInput::QuitRequest;
    }
    return std::nullopt;
}
