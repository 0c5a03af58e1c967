#include "COMMON/Graphics/Fonts/Font.h"
#include "COMMON/Graphics/Fonts/FontDescription.h"
#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/System/Logs.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"

using namespace Testing;

namespace
{
std::string Resolution(int width, const std::string& more = "")
{
    return CStringFormat("[Resolution]\n{\nXres = %d\nFile = \"%d\"\n%s\n}\n", width, width, more).Str();
}

class Font : public cNullGraphicsTest
{
protected:
    Font() : cNullGraphicsTest(1024, 768) { WriteFont("block.inf", 10, 15); }

    static std::vector<cTexturedScreenVertex> LastVertices()
    {
        return Draws().back().Vertices<cTexturedScreenVertex>();
    }

    static void WriteGlyphs(const std::string& bytes)
    {
        WriteIndexedFile("gfx/own.inf", Resolution(800));
        WriteIndexedFile("gfx/800", bytes);
        WriteTga("gfx/small.tga", 16, 16);
        WriteTga("gfx/large.tga", 64, 32);
    }
};

TEST(FontDescription, ChoosesByWidthAndOrder)
{
    const std::string rising = Resolution(640) + Resolution(800) + Resolution(1024);
    const std::tuple<std::string, int, std::string> cases[] = {
        {rising, 320, "gfx/640"},
        {rising, 1023, "gfx/800"},
        {rising, 1024, "gfx/1024"},
        {Resolution(1024) + Resolution(800), 800, "gfx/1024"},
        {"[resolution]\n{\n}\n" + Resolution(1024), 800, "none"},
        {Resolution(800) + Resolution(1600, "Sourcedir = \"dir\""), 800, "gfx/dir/800"}};
    for (const auto& [text, width, expected] : cases)
    {
        WriteIndexedFile("gfx/font/a.inf", text);
        const auto description = cFontDescription::Load("Font\\A.inf", width);
        EXPECT_EQ(description ? description->m_GlyphFile.Str() : "none", expected) << text;
    }

    cGraphicsLanguage::Get().Set("German");
    WriteIndexedFile("gfx_german/font/a.inf", rising);
    EXPECT_EQ(cFontDescription::Load("font/a.inf", 800)->m_GlyphFile, "gfx_german/800");
}

TEST_F(Font, PenFollowsTheScale)
{
    cFont font("block.inf");
    font.DrawText("AB\1C", 100, 50, ArgbWhite);
    auto vertices = LastVertices();
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_FLOAT_EQ(vertices[0].x, 128.5f);
    EXPECT_FLOAT_EQ(vertices[2].x, 128.5f + 12.8f);
    EXPECT_FLOAT_EQ(vertices[2].y, 64.5f + 19.2f);
    EXPECT_FLOAT_EQ(vertices[4].x, 128.5f + 14.08f);
    EXPECT_FLOAT_EQ(vertices[8].x, 128.5f + 2 * 14.08f + 7 * 1.28f);

    font.DisableScaling();
    font.DrawText("A\xE9", 100, 50, ArgbWhite);
    EXPECT_EQ(LastVertices().at(4).x, 111.5f);

    font.EnableScaling();
    const cGfxApi::DisplaySettings larger = {.BackBufferWidth = 1600, .BackBufferHeight = 1200};
    cGfxApi::ResetDevice(&larger);
    font.DrawText("AB", 100, 50, ArgbWhite);
    EXPECT_EQ(LastVertices().at(4).x, 222.5f);
}

TEST_F(Font, LongTextIsDrawnInBatches)
{
    cFont("block.inf").DrawText(std::string(40, 'x'), 0, 0, ArgbWhite);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].m_PrimitiveCount, 2 * 32u);
    EXPECT_EQ(Draws()[1].m_PrimitiveCount, 2 * 8u);
}

TEST_F(Font, GlyphListDrawsItsOwnFontPageByPage)
{
    // The pages stay apart, for the first glyph reaches over the edge of its own.
    WriteGlyphs(
        cGlyphFile{{"small.tga", "", "large.tga"}, 12, 12, 300, {{1, 0, 0, 8, 40}, {0, 0, 0, 16, 16}}}.Encode());
    const cLaidOutCharacter characters[] = {{300, 0xFF112233, 1, 10, 0},
                                            {301, ArgbWhite, 1, 20, 0},
                                            {300, ArgbWhite, 0, 30, 0},
                                            {302, ArgbWhite, 1, 40, 0}};
    cFont("own.inf").DrawGlyphList(characters, 1);

    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].m_State.m_Textures[0]->Width(), 16u);
    EXPECT_EQ(Draws()[0].Vertices<cTexturedScreenVertex>().at(2).tu, 0.25f) << "measured by the last page";
    ASSERT_EQ(LastVertices().size(), 4u);
    EXPECT_FLOAT_EQ(LastVertices()[0].x, 13.3f);
    EXPECT_EQ(LastVertices()[0].color, argb(0xFF112233));
}

TEST_F(Font, HoldsOnlyThePagesThatItsGlyphsLieOn)
{
    // As a finer font's last page, the plain one only measures the glyphs.
    WriteGlyphs(cGlyphFile{{"small.tga", "large.tga"}, 12, 12, 'A', {{0, 0, 0, 8, 8}}}.Encode());
    const size_t before = cTextureCache::Get().GetCount();
    cFont font("own.inf");
    EXPECT_EQ(cTextureCache::Get().GetCount(), before + 1);

    font.DrawText("A", 0, 0, ArgbWhite);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].m_State.m_Textures[0]->Width(), 16u);
    EXPECT_EQ(LastVertices().at(2).tu, 0.125f) << "measured by the last page";
}

TEST_F(Font, SharedDataLivesUntilItsLastFont)
{
    auto first = std::make_unique<cFont>("block.inf");
    auto second = std::make_unique<cFont>("block.inf");
    EXPECT_EQ(&first->GetBaseFont(), &second->GetBaseFont());

    first.reset();
    EXPECT_EQ(cFontFactory::Get().GetCount(), 1);
    second.reset();
    EXPECT_EQ(cFontFactory::Get().GetCount(), 0);
}

TEST_F(Font, FileOfAnotherKindGivesAnEmptyFont)
{
    WriteGlyphs("something else");
    cFont("own.inf").DrawText("ABC", 0, 0, ArgbWhite);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(Font, DamagedFilesAreRefusedByName)
{
    ErrorLog.SetEnabled(false);
    const std::string sound = cGlyphFile{{"small.tga"}, 12, 12, 'A', {{0, 0, 0, 8, 8}}}.Encode();
    for (const std::string& bytes : {sound.substr(0, sound.size() - 1), "INFO" + std::string(8, '\xFF'),
                                     cGlyphFile{{"absent.tga"}, 1, 1, 1, {}}.Encode(),
                                     cGlyphFile{{"small.tga", ""}, 12, 12, 'A', {{1, 0, 0, 8, 8}}}.Encode()})
    {
        WriteGlyphs(bytes);
        EXPECT_THAT([] { cFont("own.inf"); }, ThrowsNaming("gfx/800"));
    }

    for (const auto& [key, other] : {std::pair{"Xres", "File = \"800\""}, {"File", "Xres = 800"}})
    {
        WriteIndexedFile("gfx/own.inf", std::string("[Resolution]\n{\n") + other + "\n}\n");
        EXPECT_THAT([] { cFont("own.inf"); }, ThrowsNaming("own.inf", key));
    }
    EXPECT_EQ(cFontFactory::Get().GetCount(), 0);
}
} // namespace
