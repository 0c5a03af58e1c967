#include "game/GameLogic/LanguageServer.h"

#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
void WriteLanguages(std::string_view textFile)
{
    Testing::WriteFile("Game_Inf/GameText/GameTexts.inf", "[GameTextsList]\n"
                                                          "{\n"
                                                          "    [English] { File = \"Game_Inf/GameText/en.txt\" }\n"
                                                          "    [japan] { File = \"Game_Inf/GameText/en.txt\" }\n"
                                                          "}\n");
    Testing::WriteFile("Game_Inf/GameText/en.txt", textFile);
}
} // namespace

TEST(LanguageServer, TokensFollowTheTextFileRules)
{
    const struct
    {
        const char* m_Language;
        const char* m_File;
        const char* m_Id;
        const char* m_Text;
    } cases[] = {
        {"English", "header\r\n[A][Line one\r\nline two\r\n]", "a", "Line one#b#line two"},
        {"English", "[A][keep#drop this]\r\n[B][next]", "a", "keep"},
        {"English", "[A][keep#drop this]\r\n[B][next]", "b", "next"},
        {"japan", "[A][keep#and this]", "a", "keep#and this"},
        {"English", "[A][** a comment line\r\nbody]", "a", "body"},
        {"English", "[A][first ** note\r\nsecond]", "a", "first #b#second"},
        {"English", "[A] [B]", "a", " "},
        {"English", "[A] [B]", "b", ""},
        {"English", "[Dup][first][DUP][second]", "dUp", "first"},
    };
    for (const auto& c : cases)
    {
        WriteLanguages(c.m_File);
        cLanguageServer server;
        server.Load(c.m_Language);
        EXPECT_EQ(server.GetText(c.m_Id), CString(c.m_Text)) << c.m_Language << ": " << c.m_File;
    }
}

TEST(LanguageServer, UnknownLanguageAndMissingTextsShowTheirIdentifier)
{
    cLanguageServer server;
    EXPECT_EQ(server.GetText("ING_11"), CString("ing_11 not found in hash map (buta designer elrontottal valamit!"));
    server.Load("English"); // no index at all
    EXPECT_TRUE(server.GetText("A").EndsWith("not found in hash map (buta designer elrontottal valamit!"));

    WriteLanguages("[A][text]");

    server.Load("english"); // the language's section is matched with its case
    EXPECT_EQ(server.GetLanguage(), CString("english"));
    EXPECT_TRUE(server.GetText("A").EndsWith("not found in hash map (buta designer elrontottal valamit!"));

    server.Load("English");
    EXPECT_EQ(server.GetText("a"), CString("text"));
}

TEST(LanguageServer, TranslateReplacesTextTokensAndKeepsOtherMarkup)
{
    WriteLanguages("[WIN][Victory][NAME][Fleet]");
    cLanguageServer server;
    server.Load("English");
    EXPECT_EQ(server.Translate("#acenter##iWIN#!#b##iname# #iI"), CString("#acenter#Victory!#b#Fleet #iI"));
}

TEST(LanguageServer, UnreadableTextFileIsAnErrorThatKeepsEarlierTexts)
{
    Testing::WriteFile("Game_Inf/GameText/GameTexts.inf",
                       "[GameTextsList] { [English] { A = \"a.txt\" \n B = \"missing.txt\" } }\n");
    Testing::WriteFile("a.txt", "[A][first]");
    cLanguageServer server;
    EXPECT_ANY_THROW(server.Load("English"));
    EXPECT_EQ(server.GetText("a"), CString("first"));
}
