#include "COMMON/Graphics/Buffers/BaseVertexBuffer.h"

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Graphics/Api/Device.h"

void cBaseVertexBuffer::Create(uint32_t storage, uint32_t usage, ePool pool, uint32_t fvf, uint32_t vertexCount)
{
    Set(fvf);

    // A declaration always begins with a position, even that of an extra stream, which has none.
    m_Declaration = DeclarationFromFVF(fvf & FVF_POSITION_MASK ? fvf : fvf | FVF_XYZ);
    Allocate(storage, usage, pool, GetVertexSize(), vertexCount);
    if (!IsStreamed())
        CreateDeviceBuffer();
}

void cBaseVertexBuffer::CreateFromDeclaration(uint32_t storage, uint32_t usage, ePool pool,
                                              std::span<const uint32_t> declaration, uint32_t vertexCount)
{
    Set(0, GetDeclaredVertexSize(declaration));
    m_Declaration = std::vector(declaration.begin(), std::ranges::find(declaration, DECLARATION_END));
    m_Declaration.push_back(DECLARATION_END);
    Allocate(storage, usage, pool, GetVertexSize(), vertexCount);
    CreateDeviceBuffer();
}

void cBaseVertexBuffer::AddDiffuse()
{
    constexpr uint32_t PLAIN_FORMAT = FVF_XYZ | FVF_NORMAL | FVF_TEX1;
    if (IsStreamed() || GetFVF() != PLAIN_FORMAT || GetSystemCopy().empty())
        return;

    cByteWriter colored;
    for (size_t start = 0; start < GetByteSize(); start += GetVertexSize())
    {
        const std::span<const std::byte> vertex = GetSystemCopy().subspan(start, GetVertexSize());
        colored.WriteBytes(vertex.first(GetTexCoordOffset(0)));
        colored.Write(ArgbWhite.WithAlpha(0));
        colored.WriteBytes(vertex.subspan(GetTexCoordOffset(0)));
    }
    Create(STORAGE_SYSTEM | STORAGE_DEVICE, GetUsage(), GetPool(), PLAIN_FORMAT | FVF_DIFFUSE, GetCount());
    Fill(colored.GetBytes());
}

void cBaseVertexBuffer::CreateDeviceBuffer()
{
    if (GetStorage() & STORAGE_DEVICE && cGfxApi::Device)
        m_DeviceBuffer = cGfxApi::Device->CreateVertexBuffer(GetByteSize(), GetFVF());
}
