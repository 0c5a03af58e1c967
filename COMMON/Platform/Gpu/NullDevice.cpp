#include "COMMON/Platform/Gpu/NullDevice.h"

#include <algorithm>

void cNullDevice::ReadPixels(std::span<argb> pixels)
{
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = argb(ArgbBlack.value | (i < m_Picture.size() ? m_Picture[i].value : 0));
}

void cNullDevice::WritePixels(std::span<const argb> pixels)
{
    m_Picture.assign(pixels.begin(), pixels.end());
}

void cNullDevice::LookUnderMarkers(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb)
{
    query.m_Found.clear();
    for (const cScreenVertex& marker : markers)
        query.m_Found.push_back(m_MarkersFound && PixelOfMarker(marker.x, marker.y, Width(), Height()));
}

void cNullDevice::Draw(const cDrawCall& call)
{
    ++m_DrawCount;
    if (!m_Recording)
        return;

    const cStreamBinding& stream = State().m_Streams[0];
    const bool fromStream = !call.IsFromMemory() && stream.m_Buffer;
    const std::span<const std::byte> vertices = fromStream ? stream.m_Buffer->Bytes() : call.m_Vertices;

    cDrawCall withIndices = call;
    if (call.IsIndexed() && !call.IsFromMemory())
    {
        const size_t indexSize = GetIndexSize(call.m_IndexFormat);
        withIndices.m_Indices =
            State().m_Indices->Bytes().subspan(call.m_FirstIndex * indexSize, call.m_CornerCount * indexSize);
    }
    std::vector<uint32_t> corners(call.m_CornerCount);
    for (uint32_t corner = 0; corner < call.m_CornerCount; ++corner)
        corners[corner] = withIndices.VertexAt(corner);

    m_Draws.push_back({call.m_Primitive, call.m_PrimitiveCount, call.IsFromMemory(), State(),
                       std::vector(vertices.begin(), vertices.end()), fromStream ? stream.m_Stride : call.m_Stride,
                       std::move(corners)});
}

bool cNullDevice::CopyOut(cKeptPixels& kept)
{
    const cPixelRect& rect = kept.m_Rect;
    kept.m_Pixels.clear();
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            kept.m_Pixels.push_back(PixelAt(x, y));
    return true;
}

void cNullDevice::CopyIn(cKeptPixels& kept)
{
    const cPixelRect& rect = kept.m_Rect;
    auto pixel = kept.m_Pixels.begin();
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            PixelAt(x, y) = *pixel++;
}

argb& cNullDevice::PixelAt(int x, int y)
{
    m_Picture.resize(static_cast<size_t>(Width()) * Height());
    return m_Picture[static_cast<size_t>(y) * Width() + x];
}

void cNullDevice::ClearRect(const cPixelRect& rect, uint32_t flags, argb color, float z, uint32_t stencil)
{
    if (m_Recording)
        m_Clears.push_back({rect, flags, color, z, stencil});
}

bool cNullDevice::ResizeBackBuffer(int, int)
{
    m_Picture.clear();
    return true;
}

bool cNullDevice::ParkBackBuffer(int, int)
{
    m_ParkedPicture = std::exchange(m_Picture, {});
    return true;
}

void cNullDevice::UnparkBackBuffer()
{
    m_Picture = std::exchange(m_ParkedPicture, {});
}
