#include "COMMON/Graphics/Fonts/Font.h"
#include "bench/Support/Figure.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"

FIGURE(TextDraws, "A page of text, 48 lines of 96 characters in a font of 12 pages: OpenGL draws", AtMost(8))
{
    const cRealGraphics graphics;
    Testing::WriteFont("block.inf", 7, 12, 12);
    cFont font("block.inf");

    std::string line;
    for (int character = '!'; line.size() < 96; ++character)
        line += static_cast<char>(character);

    cGfxApi::EndRender();
    cGfxApi::BeginRender();
    const size_t before = cRealGraphics::Device().CountDriverDraws();
    for (int row = 0; row < 48; ++row)
        font.DrawText(line, 8, static_cast<float>(12 * row), argb(255, 255, 5 * row, 0));
    cGfxApi::EndRender();
    return static_cast<double>(cRealGraphics::Device().CountDriverDraws() - before);
}
