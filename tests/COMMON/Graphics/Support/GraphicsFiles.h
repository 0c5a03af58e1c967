#pragma once

#include "COMMON/Graphics/Textures/DdsFile.h"
#include "COMMON/Graphics/Textures/Texture.h"

#include <functional>
#include <string>

/// Textures, materials and fonts for tests. Every file is written below the program directory and entered in the file
/// index, so that it is found even if the index has been made already.
namespace Testing
{
using cPainter = std::function<argb(int x, int y)>;

void WriteIndexedFile(const std::string& path, std::string_view contents);

/// A 32-bit file. Textures and images belong below gfx/.
std::string MakeTga(int width, int height, const cPainter& paint);
void WriteTga(const std::string& path, int width, int height, const cPainter& paint);
void WriteTga(const std::string& path, int width = 4, int height = 4, argb color = ArgbWhite);

/// The header, and that many bytes of pixels, all white.
std::string MakeDds(const DdsHeader& header, size_t pixelBytes);
void WriteDds(const std::string& path, uint32_t width = 4, uint32_t height = 4);

/// On the device, ready to draw with.
tRef<cTexture> MakeTexture(int width = 4, int height = 4, argb color = ArgbWhite);

/// The inside of a pass that shows texture 0 times the diffuse colour, unlit. Keys put before it win.
extern const std::string TEXTURED_PASS;

/// A material of one pass. They belong in shaders/materials/.
std::string MakeMaterial(const std::string& pass);
void WriteMaterial(const std::string& path, const std::string& pass = TEXTURED_PASS);

/// The materials that fonts, images and orbits load. All of them blend, and none filters.
void WriteStandardMaterials();

struct cGlyphFile
{
    struct cGlyphEntry
    {
        uint16_t m_Page, m_Left, m_Top, m_Right, m_Bottom;
    };

    std::string Encode() const;

    std::vector<std::string> m_Pages;
    int m_NominalSize = 12;
    int m_LineHeight = 12;
    int m_FirstCharacter = 'A';
    std::vector<cGlyphEntry> m_Glyphs;
};

/// Writes all that cFont(name) loads, the standard materials included. The characters from 32 to 255 are white blocks,
/// at most 15 by 15, dealt out in turn to pages of 256 by 256; the blank is transparent. The nominal size is the line
/// height.
void WriteFont(const std::string& name, int glyphWidth = 7, int lineHeight = 12, int pageCount = 1);
} // namespace Testing
