#pragma once

#include "COMMON/Math/ViewMatrices.h"
#include "COMMON/Platform/Gpu/OpenGlDevice.h"
#include "COMMON/Platform/Window/Window.h"
#include "tests/COMMON/Platform/Gpu/Support/Picture.h"

#include <cstring>

/// The OpenGL device with a small black picture, unlit, unculled and showing the diffuse colour.
/// The picture that a test leaves is saved under the test's name.
class cPictureTest : public testing::Test
{
protected:
    static constexpr int SIZE = 256;
    static constexpr int CELL = 16;

    cPictureTest();
    ~cPictureTest() override;

    void Set(eRenderState state, cStateValue value) { m_Device->SetRenderState(state, value); }
    void Set(uint32_t stage, eStageState state, cStateValue value)
    {
        m_Device->SetTextureStageState(stage, state, value);
    }
    void Combine(uint32_t stage, eTextureOp op, eTextureArg arg1, eTextureArg arg2 = eTextureArg::Current);
    cPicture Picture() { return cPicture::Of(*m_Device); }

    template <class Vertex> void Draw(ePrimitive primitive, uint32_t count, std::initializer_list<Vertex> vertices)
    {
        m_Device->SetVertexFormat(Vertex::FVF);
        m_Device->DrawPrimitiveUP(primitive, count, vertices.begin(), sizeof(Vertex));
    }

    /// Covers the pixels, with the texture stretched once over them.
    void DrawRect(const cPixelRect& rect, argb color, float z = 0.5f, float rhw = 1);

    /// Cases of a table each take a cell of the picture: moves the viewport to the next.
    cPixelRect NextCell();
    argb CellColor();

    template <class T> tRef<cGpuTexture> MakeTexture(uint32_t width, ePixelFormat format, std::vector<T> pixels)
    {
        const auto height = static_cast<uint32_t>(pixels.size() * sizeof(T) / RowPitch(format, width));
        auto texture = m_Device->CreateTexture({width, IsCompressed(format) ? 4 * height : height, 1, format});
        std::memcpy(texture->Lock().Bits, pixels.data(), pixels.size() * sizeof(T));
        texture->Unlock();
        return texture;
    }

    tRef<cGpuTexture> PlainTexture(argb color) { return MakeTexture<argb>(1, ePixelFormat::A8R8G8B8, {color}); }

    template <class T> tRef<cGpuVertexBuffer> BindVertices(uint32_t stream, uint32_t fvf, std::vector<T> vertices)
    {
        auto buffer = m_Device->CreateVertexBuffer(vertices.size() * sizeof(T), fvf);
        std::memcpy(buffer->Lock().data(), vertices.data(), buffer->Size());
        buffer->Unlock();
        m_Device->SetStreamSource(stream, buffer, sizeof(T));
        return buffer;
    }

    cWindow m_Window{{.m_Title = "Test", .m_Size = {SIZE + 2 * CELL, SIZE}, .m_Hidden = true}};
    std::unique_ptr<cOpenGlDevice> m_Device = cOpenGlDevice::Create(m_Window);

private:
    int m_CellsUsed = 0;
};

struct cNormalVertex
{
    static constexpr uint32_t FVF = FVF_XYZ | FVF_NORMAL;

    tVec3<float> position;
    tVec3<float> normal;
};
