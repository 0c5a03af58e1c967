#include "COMMON/Graphics/Buffers/BaseIndexBuffer.h"
#include "COMMON/Graphics/Buffers/BaseVertexBuffer.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"

#include <numeric>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{
constexpr uint32_t BOTH = STORAGE_SYSTEM | STORAGE_DEVICE;
constexpr uint32_t LIT = FVF_XYZ | FVF_NORMAL | FVF_TEX1;

using Buffer = cNullGraphicsTest;

TEST(VertexFormatIdentifier, FindsEveryComponent)
{
    // Size, then the offsets of: weights, last beta, normal, diffuse, coordinate sets 0 and 1.
    const std::pair<uint32_t, std::array<int, 7>> cases[] = {
        {LIT, {32, -1, -1, 12, -1, 24, -1}},
        {FVF_XYZB3 | FVF_LASTBETA_UBYTE4 | FVF_NORMAL | FVF_TEX1, {44, 12, 20, 24, -1, 36, -1}},
        {FVF_XYZB1 | FVF_LASTBETA_UBYTE4, {16, 12, -1, -1, -1, -1, -1}},
        {FVF_XYZB5, {32, 12, -1, -1, -1, -1, -1}},
        {FVF_XYZRHW | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1, {28, -1, -1, -1, 16, 20, -1}},
        {FVF_XYZ | FVF_TEX2 | FvfTexCoordSize(0, 1) | FvfTexCoordSize(1, 3), {28, -1, -1, -1, -1, 12, 16}}};
    for (const auto& [fvf, expected] : cases)
    {
        const cVertexFormatIdentifier format(fvf);
        EXPECT_THAT(expected, ElementsAre(format.GetVertexSize(), format.GetBlendWeightOffset(), GetLastBetaOffset(fvf),
                                          GetNormalOffset(fvf), GetDiffuseOffset(fvf), GetTexCoordOffset(fvf, 0),
                                          GetTexCoordOffset(fvf, 1)))
            << std::hex << fvf;
    }
}

TEST_F(Buffer, DeclarationsDescribeStreamZero)
{
    using enum eVertexRegister;
    using enum eVertexType;
    const std::vector<uint32_t> lit = {StreamToken(0), RegisterToken(Position, Float3), RegisterToken(Normal, Float3),
                                       RegisterToken(TexCoord0, Float2), DECLARATION_END};
    cVertexBuffer buffer;
    buffer.Create(BOTH, 0, ePool::Managed, LIT & ~FVF_XYZ, 2);
    EXPECT_THAT(buffer.GetDeclaration(), ElementsAreArray(lit));
    EXPECT_EQ(buffer.GetStride(), 20u);

    std::vector<uint32_t> twoStreams = lit;
    twoStreams.insert(twoStreams.end() - 1, {StreamToken(1), RegisterToken(BlendWeights, Float4)});
    buffer.CreateFromDeclaration(BOTH, USAGE_STREAMED, ePool::Default, twoStreams, 2);
    EXPECT_EQ(buffer.GetStride(), 32u);
    EXPECT_EQ(buffer.GetNormalOffset(), NO_COMPONENT);

    buffer.Lock(1)[0] = std::byte{7};
    buffer.Unlock();
    EXPECT_EQ(buffer.GetDeviceBuffer()->Bytes()[0], std::byte{7});
}

TEST_F(Buffer, LocksTheStoreThatIsDrawnFrom)
{
    cIndexBuffer buffer;
    buffer.Create(BOTH, 0, ePool::Managed, eIndexFormat::Index16, 300);
    EXPECT_EQ(buffer.Lock(300).data(), buffer.GetDeviceBuffer()->Bytes().data());
    EXPECT_EQ(buffer.GetSystemCopy().size(), 600u);
    EXPECT_THAT([&] { buffer.Lock(301); }, Testing::ThrowsNaming("cIndexBuffer: Error in Lock operation!"));

    buffer.SetStorage(STORAGE_DEVICE);
    EXPECT_TRUE(buffer.GetSystemCopy().empty());
    EXPECT_TRUE(buffer.GetDeviceBuffer());

    buffer.Create(BOTH, USAGE_STREAMED, ePool::Default, eIndexFormat::Index32, 10);
    EXPECT_FALSE(buffer.GetDeviceBuffer());
    EXPECT_EQ(buffer.Lock(4).data(), buffer.GetSystemCopy().data());
    EXPECT_EQ(buffer.LockAs<uint32_t>(4).size(), 4u);
}

/// Both stores hold what was filled in; the device buffer takes it from the system copy when it is read, or before
/// either store goes.
TEST_F(Buffer, AFilledDeviceBufferLeavesItsBytesWithTheSystemCopy)
{
    std::array<uint32_t, 16> words;
    std::iota(words.begin(), words.end(), 0);
    const auto filled = std::as_bytes(std::span(words));
    const auto fill = [&](cVertexBuffer& buffer) {
        buffer.Create(BOTH, 0, ePool::Managed, LIT, 2);
        buffer.Fill(filled);
        return buffer.GetDeviceBuffer();
    };

    cVertexBuffer buffer;
    tRef<cGpuVertexBuffer> device = fill(buffer);
    EXPECT_TRUE(device->AreBytesKept());
    EXPECT_TRUE(std::ranges::equal(device->Bytes(), filled));
    EXPECT_FALSE(device->AreBytesKept());

    for (const uint32_t kept : {STORAGE_DEVICE, 0u})
    {
        device = fill(buffer);
        buffer.SetStorage(kept);
        EXPECT_FALSE(device->AreBytesKept());
        EXPECT_TRUE(std::ranges::equal(device->Bytes(), filled)) << "storage " << kept;
    }

    device = fill(buffer);
    buffer.Lock(1)[0] = std::byte{7};
    buffer.Unlock();
    EXPECT_EQ(device->Bytes()[0], std::byte{7});
    EXPECT_EQ(buffer.GetSystemCopy()[0], filled[0]) << "a lock writes the device buffer alone";
}

TEST_F(Buffer, ShutdownReleasesWhatIsLeftAfterAnyHistory)
{
    std::array<std::unique_ptr<cVertexBuffer>, 5> buffers;
    for (auto& buffer : buffers)
    {
        buffer = std::make_unique<cVertexBuffer>();
        buffer->Create(BOTH, 0, ePool::Managed, LIT, 3);
    }
    cIndexBuffer indices;
    indices.Create(BOTH, 0, ePool::Managed, eIndexFormat::Index16, 3);
    buffers[1]->Create(BOTH, 0, ePool::Managed, LIT, 4);
    buffers[1].reset();
    buffers[3].reset();
    buffers[2]->Release();
    buffers[2]->Release();

    cGfxApi::Release();

    EXPECT_FALSE(indices.GetDeviceBuffer());
    for (const auto& buffer : buffers)
        EXPECT_TRUE(!buffer || (!buffer->GetDeviceBuffer() && buffer->GetSystemCopy().empty()));
}

TEST_F(Buffer, AddDiffuseInsertsTransparentWhiteIntoBothStores)
{
    std::array<uint32_t, 16> words;
    std::iota(words.begin(), words.end(), 0);
    cVertexBuffer buffer;
    buffer.Create(BOTH, 0, ePool::Managed, LIT, 2);
    buffer.Fill(std::as_bytes(std::span(words)));

    buffer.AddDiffuse();

    EXPECT_EQ(buffer.GetFVF(), LIT | FVF_DIFFUSE);
    EXPECT_THAT(buffer.LockAs<uint32_t>(2),
                ElementsAre(0, 1, 2, 3, 4, 5, 0xFFFFFF, 6, 7, 8, 9, 10, 11, 12, 13, 0xFFFFFF, 14, 15));
    EXPECT_TRUE(std::ranges::equal(buffer.GetSystemCopy(), buffer.GetDeviceBuffer()->Bytes()));

    buffer.Create(STORAGE_DEVICE, 0, ePool::Managed, LIT, 2);
    buffer.AddDiffuse();
    EXPECT_EQ(buffer.GetFVF(), LIT) << "there is nothing to convert from";
}
} // namespace
