#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/Graphics/Textures/CubeTexture.h"
#include "COMMON/Graphics/Textures/TextureAtlas.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Graphics/Textures/VolumeTexture.h"
#include "COMMON/System/Logs.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"

using namespace Testing;
using testing::ElementsAre;
using enum ePixelFormat;

namespace
{
using cBytes = std::vector<uint8_t>;
using Texture = cNullGraphicsTest;
using TextureLookup = cNullGraphicsTest;

tRef<cTexture> MakeInMemory(uint32_t width, uint32_t height, ePixelFormat format, const cBytes& pixels = {})
{
    tRef<cTexture> texture = cTexture::New();
    texture->Create(width, height, 1, 0, format, ePool::Managed, STORAGE_SYSTEM);
    std::ranges::copy(std::as_bytes(std::span(pixels)), texture->GetLevelCopy(0).begin());
    return texture;
}

cBytes ToBytes(std::span<const std::byte> bytes)
{
    const std::string_view text = AsText(bytes);
    return {text.begin(), text.end()};
}

/// Each pixel holds its own column and row, as red and green.
tRef<cTexture> LoadCoordinates(int width, int height)
{
    WriteTga("coordinates.tga", width, height, [](int x, int y) { return argb(255, x, y, 0); });
    tRef<cTexture> texture = cTexture::New();
    texture->Load("coordinates.tga");
    return texture;
}

argb PixelAt(cTexture& texture, int x, int y)
{
    cByteReader pixels(texture.GetLevelCopy(0), "pixels");
    pixels.Skip((y * texture.GetWidth() + x) * sizeof(argb));
    return pixels.Read<argb>();
}

TEST_F(Texture, AnAtlasKeepsEachPictureInsideARimOfItsOwnPixels)
{
    const tRef<cTexture> coordinates = LoadCoordinates(3, 2);
    const tRef<cTexture> redBlock = MakeInMemory(4, 4, Dxt1, {0x00, 0xF8});
    const tRef<cTexture> otherFormat = MakeInMemory(4, 4, R5G6B5);
    for (const tRef<cTexture>& texture : {coordinates, redBlock, otherFormat})
        texture->CreateDeviceTextureDefault();
    EXPECT_FALSE(cTextureAtlas::Pack(std::array{coordinates, otherFormat}));

    const cTextureAtlas atlas = cTextureAtlas::Pack(std::array{redBlock, redBlock, coordinates}).value();
    const cGpuTexture& sheet = *atlas.m_Texture->GetDeviceObject();
    const auto sample = [&](size_t picture, float u, float v) {
        const tVec2<float> place = atlas.m_Places.at(picture).Map(u, v);
        const auto x = static_cast<size_t>(place.x * sheet.Width()), y = static_cast<size_t>(place.y * sheet.Height());
        return cByteReader(sheet.Bytes().subspan((y * sheet.Width() + x) * sizeof(argb)), "sheet").Read<argb>();
    };
    EXPECT_EQ(sample(1, 1.1f, -0.1f), argb(0xFFFF0000));
    EXPECT_EQ(sample(2, 0.5f, 0.75f), argb(255, 1, 1, 0));
    EXPECT_EQ(sample(2, -0.1f, -0.1f), argb(255, 0, 0, 0));
    EXPECT_EQ(sample(2, 1.1f, 1.1f), argb(255, 2, 1, 0));
}

TEST_F(Texture, ConvertsPixels)
{
    // Channels of different values, and values just below a step of the result, show a channel that goes astray and
    // a conversion that rounds. Two rows show a loop that ends early.
    struct cCase
    {
        ePixelFormat m_From, m_Asked, m_Result;
        cBytes m_Before, m_After;
        uint32_t m_Height = 1;
    };
    const cCase cases[] = {
        {R8G8B8, X8R8G8B8, A8R8G8B8, {10, 20, 30, 40, 50, 60}, {10, 20, 30, 255, 40, 50, 60, 255}, 2},
        {R8G8B8, R5G6B5, R5G6B5, {0x0F, 0x7F, 0xFF, 8, 4, 8}, {0xE1, 0xFB, 0x21, 0x08}},
        {R8G8B8, X1R5G5B5, A1R5G5B5, {0x0F, 0x7F, 0x80}, {0xE1, 0xC1}},
        {R8G8B8, A4R4G4B4, A4R4G4B4, {0x1F, 0x2F, 0x3F, 0, 0, 0}, {0x21, 0xF3, 0, 0xF0}, 2},
        {A8R8G8B8, A4R4G4B4, A4R4G4B4, {0x01, 0x7F, 0xFF, 0x80, 0x10, 0x20, 0x30, 0x40}, {0x70, 0x8F, 0x21, 0x43}},
        {A8R8G8B8, A4R4G4B4, A4R4G4B4, {0x10, 0x20, 0x30, 0x40, 0x1F, 0x2F, 0x3F, 0x4F}, {0x21, 0x43, 0x21, 0x43}, 2},
        {A8R8G8B8, A1R5G5B5, A1R5G5B5, {0xFF, 0, 0, 0x7F, 0x0F, 0x7F, 0x80, 0x80}, {0x1F, 0, 0xE1, 0xC1}},
        {X8R8G8B8, R5G6B5, R5G6B5, {0x0F, 0x7F, 0xFF, 0, 8, 4, 8, 0xFF}, {0xE1, 0xFB, 0x21, 0x08}, 2},
        {A8R8G8B8, X1R5G5B5, A8R8G8B8, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {R5G6B5, A8R8G8B8, R5G6B5, {1, 2}, {1, 2}}};
    for (const cCase& test : cases)
    {
        const auto width = static_cast<uint32_t>(test.m_Before.size() / BytesPerElement(test.m_From) / test.m_Height);
        const tRef<cTexture> texture = MakeInMemory(width, test.m_Height, test.m_From, test.m_Before);
        texture->ConvertFormat(test.m_Asked);
        EXPECT_EQ(texture->GetFormat(), test.m_Result) << &test - cases;
        EXPECT_EQ(ToBytes(texture->GetLevelCopy(0)), test.m_After) << &test - cases;
    }
}

TEST_F(Texture, BumpMapHoldsWrappedAndClampedSlopesOfRed)
{
    const tRef<cTexture> heights = MakeInMemory(2, 2, R8G8B8, {0, 0, 100, 0, 0, 30, 0, 0, 255, 0, 0, 40});
    heights->ConvertFormat(V8U8);
    EXPECT_THAT(ToBytes(heights->GetLevelCopy(0)), ElementsAre(128, 70, 256 - 10, 256 - 70, 127, 127, 10, 128));

    const tRef<cTexture> withAlpha = MakeInMemory(1, 1, A8R8G8B8);
    EXPECT_THAT([&] { withAlpha->ConvertFormat(V8U8); }, ThrowsNaming("Ezek a formatumok"));
    EXPECT_EQ(withAlpha->GetFormat(), A8R8G8B8);
}

TEST_F(Texture, ShorterSideDecidesTheMipCount)
{
    for (const auto& [width, height, levels] : {std::array{256u, 128u, 8u}, {100u, 64u, 7u}, {100u, 100u, 1u}})
    {
        const tRef<cTexture> texture = MakeInMemory(width, height, R8G8B8);
        texture->GenerateMipmaps();
        EXPECT_EQ(texture->GetLevelCount(), levels);
        EXPECT_EQ(texture->GetLevelCopy(levels - 1).size(), texture->GetLevelSize(levels - 1));
    }
}

TEST_F(Texture, MipLevelsAreFilteredAndReachTheDevice)
{
    const cBytes block = {1, 0, 255, 8, 2, 0, 255, 8, 2, 0, 255, 0, 2, 100, 255, 0};
    for (const auto& [filter, expected] :
         {std::pair{eMipFilter::Box, cBytes{1, 25, 255, 4}}, {eMipFilter::Point, cBytes{1, 0, 255, 8}}})
    {
        const tRef<cTexture> texture = MakeInMemory(2, 2, A8R8G8B8, block);
        texture->GenerateMipmaps(filter, 99);
        texture->CreateDeviceTextureDefault(STORAGE_SYSTEM | STORAGE_DEVICE);

        EXPECT_EQ(texture->GetStorage(), STORAGE_DEVICE);
        EXPECT_EQ(ToBytes(texture->GetDeviceObject()->Bytes(0)), block);
        EXPECT_EQ(ToBytes(texture->GetDeviceObject()->Bytes(1)), expected);
    }
}

TEST_F(Texture, NothingChangesItOnceOnTheDevice)
{
    const tRef<cTexture> texture = MakeTexture();
    const auto onDevice = texture->GetDeviceObject();

    texture->ConvertFormat(R5G6B5);
    texture->GenerateMipmaps();
    texture->ReduceToMax(1, 1);
    texture->CreateDeviceTextureDefault();

    EXPECT_EQ(texture->GetFormat(), A8R8G8B8);
    EXPECT_EQ(texture->GetWidth(), 4u);
    EXPECT_EQ(texture->GetDeviceObject(), onDevice);
}

TEST_F(Texture, RefusalByTheDeviceIsAnError)
{
    const tRef<cTexture> texture = LoadCoordinates(5000, 1);
    EXPECT_THAT([&] { texture->CreateDeviceTextureDefault(); }, ThrowsNaming("coordinates.tga"));
}

TEST_F(Texture, ReducesAndCutsByPickingPixels)
{
    const tRef<cTexture> texture = LoadCoordinates(64, 32);
    const tRef<cTexture> part = texture->CopyRect(10, 20, 15, 23);
    EXPECT_EQ(part->GetLevelCopy(0).size(), 5 * 3 * sizeof(argb));
    EXPECT_EQ(PixelAt(*part, 4, 2), argb(255, 14, 22, 0));
    EXPECT_THROW(texture->CopyRect(60, 0, 65, 1), cException);

    texture->ReduceToMax(16, 16);
    EXPECT_EQ(texture->GetHeight(), 8u);
    EXPECT_EQ(PixelAt(*texture, 15, 7), argb(255, 62, 30, 0));

    const tRef<cTexture> strip = LoadCoordinates(2048, 1);
    strip->ReduceToMax(4096, 4096);
    EXPECT_EQ(strip->GetLevelCopy(0).size(), 1024 * sizeof(argb));
}

TEST_F(Texture, ReloadTakesNewPixelsInTheOldFormat)
{
    WriteTga("a.tga", 4, 4, ArgbBlack);
    const tRef<cTexture> texture = cTexture::New();
    texture->Load("a.tga");
    texture->CreateDeviceTexture(STORAGE_DEVICE, R5G6B5, 0, ePool::Managed);

    WriteTga("a.tga", 4, 4, 0xFFFF0000);
    texture->Reload();
    EXPECT_THAT(ToBytes(texture->GetDeviceObject()->Bytes(2)), ElementsAre(0x00, 0xF8));

    WriteIndexedFile("a.tga", "damaged");
    EXPECT_THROW(texture->Reload(), cException);
    EXPECT_TRUE(texture->GetDeviceObject());
}

TEST_F(Texture, CubeFacesLockOneByOne)
{
    const tRef<cCubeTexture> cube = cCubeTexture::New();
    cube->Create(4, 2, 0, A8R8G8B8, ePool::Managed, STORAGE_DEVICE);
    const uint32_t revision = cube->GetDeviceObject()->Revision();
    cube->LockFace(5, 1).Bits[0] = std::byte{9};
    cube->UnlockAll();

    EXPECT_NE(cube->GetDeviceObject()->Revision(), revision);
    EXPECT_EQ(cube->GetDeviceObject()->Bytes(1, 5)[0], std::byte{9});
    EXPECT_EQ(cube->GetDeviceObject()->Bytes(1, 4)[0], std::byte{0});

    cube->Create(4, 2, 0, A8R8G8B8, ePool::Managed, 0);
    EXPECT_EQ(cube->LockFace(0, 0).Bits, nullptr);
}

TEST_F(Texture, VolumeTextureHoldsNoPixelsWhateverIsAskedOfIt)
{
    const tRef<cVolumeTexture> volume = cVolumeTexture::New();
    volume->SetLevelCount(3);
    volume->ConvertFormat(R5G6B5);
    volume->GenerateMipmaps(eMipFilter::Box, 3);
    volume->UnlockAll();

    EXPECT_EQ(volume->GetStorage(), 0u);
    EXPECT_FALSE(volume->GetDeviceObject());
    EXPECT_EQ(volume->GetLevelSize(0), 0u);
}

TEST_F(TextureLookup, EachCandidateBeatsThoseAfterIt)
{
    cGraphicsLanguage::Get().Set("English");
    for (const char* file : {"gfx/textures/hull.tga", "gfx/textures/hull.dds", "gfx/ships/hull.tga",
                             "gfx/ships/hull.dds", "gfx_english/textures/hull.tga", "gfx_english/textures/hull.dds",
                             "gfx_english/ships/hull.tga", "gfx_english/ships/hull.dds"})
    {
        WriteIndexedFile(file, "");
        EXPECT_EQ(cTextureCache::FindFile("Gfx\\Ships\\Hull.bmp"), CString(file));
    }
}

TEST_F(TextureLookup, SharesAFileUntilItsLastUserLeaves)
{
    WriteTga("gfx/Ships/Hull.tga");
    tRef<cTexture> texture = cGfxApi::GetTexture("GFX\\ships\\hull.TGA");
    EXPECT_EQ(cGfxApi::GetTexture("ships/hull.dds"), texture);
    EXPECT_EQ(texture->GetRefCount(), 1);

    texture->CreateDeviceTextureDefault();
    cGfxApi::SetTexture(2, texture.Get());
    texture.Reset();

    EXPECT_EQ(cTextureCache::Get().GetCount(), 0u);
    EXPECT_FALSE(State().m_Textures[2]);
}

TEST_F(TextureLookup, MissingIsReportedAndDamagedIsNotCached)
{
    EXPECT_THAT([] { cGfxApi::GetTexture("gfx/None.tga"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("Texture not found: gfx/None.tga")));
    ErrorLog.SetEnabled(false);
    EXPECT_FALSE(cGfxApi::GetTexture("gfx/None.tga"));

    WriteIndexedFile("gfx/bad.dds", "DDS ");
    EXPECT_THAT([] { cGfxApi::GetTexture("bad.dds"); }, ThrowsNaming("gfx/bad.dds"));
    EXPECT_EQ(cTextureCache::Get().GetCount(), 0u);
}
} // namespace
