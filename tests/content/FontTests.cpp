#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/RenderStates.h"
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
        for (const char* font : {"sima", "job", "credits", "serpentine", "title", "small", "compact"})
        {
            printer.SelectFont(font);
            const size_t before = Device().CountDriverDraws();
            for (int row = 0; row < 48; ++row)
                printer.PrintLine("THE QUICK BROWN FOX, 0123456789, jumps over the lazy dog!", 8, 12.0f * row);
            EXPECT_EQ(Device().CountDriverDraws() - before, 1u) << font << " at scale " << scale;
        }
    }
}

// The squad picker prints a squad's rank as the character 188, 189 or 190 in the colour of its metal: the glyphs are
// one, two and three stripes, which a line across their middle crosses as often.
TEST_F(StarterFonts, TheRankCharactersAreOneTwoAndThreeStripes)
{
    Testing::CopyContent();
    Resize(800, 600);
    cText::Destroy();
    cText& printer = cText::Get();
    printer.LoadFonts();
    for (const char* font : {"sima", "job", "small"})
    {
        for (int stripes = 1; stripes <= 3; ++stripes)
        {
            SCOPED_TRACE(testing::Message() << font << ", " << stripes);
            Device().Clear({}, CLEAR_ALL, ArgbBlack, 1, 0);
            printer.SelectFont(font);
            const char text[] = {static_cast<char>(187 + stripes), 0};
            printer.PrintLine(text, 100, 100);
            const cPicture picture = TakePicture();
            const cPixelRect ink = picture.BoundsOfAllBut(ArgbBlack);
            ASSERT_GT(ink.Right, ink.Left);
            const int middle = (ink.Top + ink.Bottom) / 2;
            int crossings = 0;
            bool inside = false;
            for (int x = ink.Left; x < ink.Right; ++x)
            {
                const bool lit = picture.At(x, middle).Green() > 96;
                crossings += lit && !inside ? 1 : 0;
                inside = lit;
            }
            EXPECT_EQ(crossings, stripes);
        }
    }
}
