#include "COMMON/Graphics/Textures/TgaFile.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

using namespace Testing;
using enum ePixelFormat;

namespace
{
constexpr auto DXT1 = static_cast<uint32_t>(Dxt1);

tRef<cTexture> Load(const std::string& path)
{
    tRef<cTexture> texture = cTexture::New();
    texture->Load(path);
    return texture;
}

std::string TgaWith(const TgaHeader& header, const std::string& rest = std::string(64, 'x'))
{
    return Packed(header) + rest;
}

void Convert(const std::string& arguments)
{
    const cCommandResult result = RunCommand("convert " + arguments);
    ASSERT_EQ(result.m_Status, 0) << result.m_Output;
}

TEST(TextureFile, UncompressedFilesOfAnotherProgramKeepEveryPixel)
{
    std::string pixels;
    for (int value = 0; value < 16 * 8 * 4; ++value)
        pixels += static_cast<char>(value * 7 % 251 + 1);
    WriteFile("source.raw", pixels);

    const std::string tga = "-flip -orient BottomLeft -compress None ";
    const std::string dds = "-define dds:compression=none ";
    const std::tuple<std::string, std::string, uint32_t> cases[] = {{tga + "-alpha on", "32.tga", 1},
                                                                    {tga + "-alpha off", "24.TGA", 1},
                                                                    {dds + "-alpha on", "32.dds", 5},
                                                                    {dds + "-alpha off", "24.dds", 5}};
    for (const auto& [options, file, levels] : cases)
    {
        Convert("-size 16x8 -depth 8 bgra:source.raw " + options + " " + file);
        const tRef<cTexture> texture = Load(file);
        const bool hasAlpha = file.starts_with("32");

        std::string expected;
        for (size_t start = 0; start < pixels.size(); start += 4)
            expected += pixels.substr(start, hasAlpha ? 4 : 3);
        EXPECT_EQ(texture->GetFormat(), hasAlpha ? A8R8G8B8 : R8G8B8) << file;
        EXPECT_EQ(texture->GetWidth(), 16u) << file;
        EXPECT_EQ(texture->GetLevelCount(), levels) << file;
        EXPECT_TRUE(AsText(texture->GetLevelCopy(0)) == expected) << file;
    }
}

TEST(TextureFile, RunLengthFileOfAnotherProgramIsRefused)
{
    Convert("-size 8x8 gradient:red-blue -depth 8 -compress RLE packed.tga");
    EXPECT_THAT([] { Load("packed.tga"); }, ThrowsNaming("packed.tga", "TGA reader: Tomoritett"));
}

TEST(TextureFile, AnotherProgramReadsWhatIsWritten)
{
    WriteTga("ours.tga", 1, 3, [](int, int y) { return argb(200, 'r', 'g', '0' + y); });
    EXPECT_EQ(RunCommand("convert ours.tga -auto-orient -depth 8 rgb:-").m_Output, "rg0rg1rg2");
}

TEST(TextureFile, DamagedFilesAreRefusedByName)
{
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"magic.dds", MakeDds({.Magic = 1, .Height = 1, .Width = 1, .BitCount = 32}, 4), "Invalid header"},
        {"code.dds", MakeDds({.Height = 4, .Width = 4, .FourCC = 21}, 64), "Invalid Pixel format"},
        {"bits.dds", MakeDds({.Height = 4, .Width = 4, .BitCount = 8}, 64), "Invalid Pixel format"},
        {"flat.dds", MakeDds({.Width = 4, .BitCount = 32}, 64), "Invalid dimensions"},
        {"huge.dds", MakeDds({.Height = 1u << 31, .Width = 1u << 31, .BitCount = 32}, 64), "Invalid dimensions"},
        {"blocks.dds", MakeDds({.Height = 6, .Width = 6, .FourCC = DXT1}, 31), ""},
        {"rle.tga", TgaWith({.IdLength = 1, .ImageType = 10, .Width = 1, .Height = 1}), "Tomoritett"},
        {"mapped.tga", TgaWith({.ColorMapType = 1, .Width = 1, .Height = 1}), "Unsupported ColorDepth"},
        {"16.tga", TgaWith({.Width = 1, .Height = 1, .BitsPerPixel = 16}), "Unsupported ColorDepth"},
        {"flat.tga", TgaWith({.Width = 1}), "Invalid dimensions"},
        {"short.tga", TgaWith({.Width = 65535, .Height = 65535}), ""},
        {"empty.tga", "", ""},
        {"picture.tga.bmp", TgaWith({.Width = 1, .Height = 1}), ".tga or a .dds"}};
    for (const auto& test : cases)
    {
        const std::string& file = std::get<0>(test);
        WriteFile(file, std::get<1>(test));
        EXPECT_THAT([&] { Load(file); }, ThrowsNaming(file, std::get<2>(test)));
    }
}

TEST(TextureFile, OnlyCompleteAndPossibleMipLevelsAreKept)
{
    constexpr size_t WHOLE = 2048 + 512 + 128 + 32 + 8 + 8 + 8;
    const std::tuple<uint32_t, size_t, uint32_t> cases[] = {
        {7, WHOLE, 7}, {0, WHOLE, 1}, {7, WHOLE - 1, 6}, {7, 2048, 1}, {~0u, 2 * WHOLE, 7}};
    for (const auto& [promised, bytes, kept] : cases)
    {
        WriteFile("a.dds", MakeDds({.Height = 64, .Width = 64, .MipMapCount = promised, .FourCC = DXT1}, bytes));
        EXPECT_EQ(Load("a.dds")->GetLevelCount(), kept) << promised << " levels in " << bytes;
    }
}

TEST(TextureFile, MasksTellThe16BitFormatsApart)
{
    const auto formatOf = [](uint32_t red, uint32_t green, uint32_t alpha) {
        return GetDdsFormat({.BitCount = 16, .RedMask = red, .GreenMask = green, .BlueMask = 0x1F, .AlphaMask = alpha});
    };
    EXPECT_EQ(formatOf(0x7C00, 0x3E0, 0x8000), A1R5G5B5);
    EXPECT_EQ(formatOf(0xF800, 0x7E0, 0), R5G6B5);
    EXPECT_EQ(formatOf(0x7C00, 0x3E0, 0), A4R4G4B4);
}

TEST(TextureFile, TgaIdIsSkippedAndRowsAlwaysRunUpwards)
{
    constexpr uint8_t ORIGIN_AT_TOP = 0x20;
    WriteFile("a.tga",
              TgaWith({.IdLength = 2, .Width = 2, .Height = 3, .BitsPerPixel = 24, .Descriptor = ORIGIN_AT_TOP},
                      "idlowLOWmidMIDtopTOP"));
    EXPECT_EQ(AsText(Load("a.tga")->GetLevelCopy(0)), "topTOPmidMIDlowLOW");
}

TEST(TextureFile, TgaIsReadFromWhereTheFileStands)
{
    WriteFile("inside.bin",
              "before" + TgaWith({.IdLength = 1, .Width = 1, .Height = 2, .BitsPerPixel = 24}, "#lowtop"));
    for (const unsigned mode : {cFile::READ, cFile::INMEMORY})
    {
        cFile file("inside.bin", mode);
        file.Seek(6);
        const TgaHeader header = ReadTgaHeader(file, "inside.bin");
        EXPECT_EQ(AsText(ReadTgaPixels(file, header)), "toplow") << mode;
    }
}
} // namespace
