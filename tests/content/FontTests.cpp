#include "COMMON/Overlay/Text.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/content/Support/ContentCopy.h"

using StarterFonts = cRealGraphicsTest;

TEST_F(StarterFonts, APageOfTextIsOneDrawAtEveryResolution)
{
    Testing::CopyContent();
    for (const int scale : {1, 2})
    {
        Resize(800 * scale, 600 * scale);
        cText::Destroy();
        cText& printer = cText::Get();
        printer.LoadFonts();
        for (const char* font : {"sima", "job", "credits", "serpentine", "title", "small"})
        {
            printer.SelectFont(font);
            const size_t before = Device().CountDriverDraws();
            for (int row = 0; row < 48; ++row)
                printer.PrintLine("THE QUICK BROWN FOX, 0123456789, jumps over the lazy dog!", 8, 12.0f * row);
            EXPECT_EQ(Device().CountDriverDraws() - before, 1u) << font << " at scale " << scale;
        }
    }
}
