#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"

#include "COMMON/Graphics/Textures/Pixels.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "COMMON/System/DirFinder.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

namespace Testing
{
const std::string TEXTURED_PASS = R"(
LightingEnable = 0
[Layer]
{
    TextureSource = 0
    TexCoordIndex = 0
    Filter = 0
    TextureAddressU = 3
    TextureAddressV = 3
    ColorOp = 4
    ColorArg1 = 2
    ColorArg2 = 0
    AlphaOp = 4
    AlphaArg1 = 2
    AlphaArg2 = 0
}
)";

void WriteIndexedFile(const std::string& path, std::string_view contents)
{
    WriteFile(path, contents);
    cDirFinder::Get().AddFile(path);
}

std::string MakeTga(int width, int height, const cPainter& paint)
{
    std::vector<argb> pixels;
    for (int index = 0; index < width * height; ++index)
        pixels.push_back(paint(index % width, index / width));
    return std::string(AsText(EncodeTga(pixels, width, height)));
}

void WriteTga(const std::string& path, int width, int height, const cPainter& paint)
{
    WriteIndexedFile(path, MakeTga(width, height, paint));
}

void WriteTga(const std::string& path, int width, int height, argb color)
{
    WriteTga(path, width, height, [=](int, int) { return color; });
}

std::string MakeDds(const DdsHeader& header, size_t pixelBytes)
{
    return Packed(header) + std::string(pixelBytes, '\xFF');
}

void WriteDds(const std::string& path, uint32_t width, uint32_t height)
{
    WriteIndexedFile(path, MakeDds({.Height = height, .Width = width, .BitCount = 32}, sizeof(argb) * width * height));
}

tRef<cTexture> MakeTexture(int width, int height, argb color)
{
    const std::vector<argb> pixels(static_cast<size_t>(width) * height, color);
    const cPixelView picture = {std::as_bytes(std::span(pixels)), static_cast<uint32_t>(width),
                                static_cast<uint32_t>(height), ePixelFormat::A8R8G8B8};
    tRef<cTexture> texture = cTexture::New();
    texture->CreateFromPixels(picture, 0, 0, picture.m_Width, picture.m_Height);
    texture->CreateDeviceTextureDefault();
    return texture;
}

std::string MakeMaterial(const std::string& pass)
{
    return "[Technique]\n{\n[Pass]\n{\n" + pass + "\n}\n}\n";
}

void WriteMaterial(const std::string& path, const std::string& pass)
{
    WriteIndexedFile(path, MakeMaterial(pass));
}

void WriteStandardMaterials()
{
    const std::string blended = "AlphaBlendEnable = 1\nDestBlend = 6\nZWriteEnable = 0\n";
    WriteMaterial("shaders/materials/font.mat", blended + "ZFunc = 8\nSrcBlend = 5" + TEXTURED_PASS);
    WriteMaterial("shaders/materials/image.mat", blended + "ZFunc = 8\nSrcBlend = 2" + TEXTURED_PASS);
    WriteMaterial("shaders/materials/PlanetOrbit.mat", blended + R"(
        SrcBlend = 5
        LightingEnable = 0
        [Layer]
        {
            ColorOp = 2
            ColorArg1 = 0
            AlphaOp = 2
            AlphaArg1 = 0
        })");
}

std::string cGlyphFile::Encode() const
{
    cByteWriter file;
    file.WriteBytes("INFO");
    file.Write<uint32_t>(0);
    file.Write(static_cast<uint32_t>(m_Pages.size()));
    for (const std::string& page : m_Pages)
    {
        file.Write(static_cast<uint32_t>(page.size()));
        file.WriteBytes(page);
    }
    file.WriteArray(std::array{m_NominalSize, m_LineHeight, m_FirstCharacter, static_cast<int>(m_Glyphs.size())});
    file.WriteArray(m_Glyphs);
    return std::string(AsText(file.GetBytes()));
}

void WriteFont(const std::string& name, int glyphWidth, int lineHeight, int pageCount)
{
    constexpr int CELL = 16;
    constexpr int COLUMNS = 16;
    const std::string folder = name + ".files";

    cGlyphFile glyphs = {{}, lineHeight, lineHeight, ' ', {}};
    for (int page = 0; page < pageCount; ++page)
    {
        glyphs.m_Pages.push_back("page" + std::to_string(page) + ".tga");
        WriteTga("gfx/" + folder + "/" + glyphs.m_Pages.back(), CELL * COLUMNS, CELL * COLUMNS, [&](int x, int y) {
            const int glyph = y / CELL * COLUMNS + x / CELL;
            const bool isShown = glyph > 0 && glyph % pageCount == page;
            return isShown && x % CELL < glyphWidth && y % CELL < lineHeight ? ArgbWhite : argb();
        });
    }

    for (int glyph = 0; glyph < 256 - ' '; ++glyph)
    {
        const auto left = static_cast<uint16_t>(glyph % COLUMNS * CELL);
        const auto top = static_cast<uint16_t>(glyph / COLUMNS * CELL);
        glyphs.m_Glyphs.push_back({static_cast<uint16_t>(glyph % pageCount), left, top,
                                   static_cast<uint16_t>(left + glyphWidth), static_cast<uint16_t>(top + lineHeight)});
    }
    WriteIndexedFile("gfx/" + folder + "/glyphs", glyphs.Encode());
    WriteIndexedFile("gfx/" + name,
                     "[Resolution]\n{\nXres = 800\nFile = \"glyphs\"\nSourcedir = \"" + folder + "\"\n}\n");
    WriteStandardMaterials();
}
} // namespace Testing
