#include "COMMON/Graphics/Fonts/Font.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <mutex>

using namespace Testing;

namespace
{
const std::string DESCRIPTION = "[Resolution]\n{\nXres = 800\nFile = \"glyphs\"\n}\n";
const std::string GLYPHS =
    cGlyphFile{{"page.tga", "", "dxt.dds", "wide.tga"}, 12, 12, 'A', {{0, 0, 0, 2, 4}, {2, 2, 0, 4, 2}}}.Encode();

void WritePagesAndMaterial()
{
    WriteMaterial("shaders/materials/font.mat");
    WriteTga("gfx/page.tga");
    WriteTga("gfx/wide.tga", 7, 4);
    WriteIndexedFile("gfx/dxt.dds",
                     MakeDds({.Height = 5, .Width = 3, .FourCC = static_cast<uint32_t>(ePixelFormat::Dxt1)}, 16));
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    return {DESCRIPTION, GLYPHS};
}

void Fuzz(std::string_view input)
{
    const cNullGraphics graphics;
    ErrorLog.SetEnabled(false);
    static std::once_flag written;
    std::call_once(written, WritePagesAndMaterial);

    const bool isGlyphFile = input.starts_with("INFO");
    WriteIndexedFile("gfx/glyphs", isGlyphFile ? input : GLYPHS);
    WriteIndexedFile("gfx/font.inf", isGlyphFile ? DESCRIPTION : input);
    cFont("font.inf").DrawText(input, 0, 0, ArgbWhite);
}
