#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/RefusingDataFaults.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/COMMON/System/Support/ParameterOutline.h"
#include "tests/COMMON/System/Support/SampleParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

#include <gmock/gmock.h>

#include <optional>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Testing::Repeated;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace
{
CString Outline(std::string_view text, const cInfLoadOptions& options = {})
{
    return Outline(cInfAnalyzer::FromText(text, "test.inf", options).GetRootSection());
}

} // namespace

TEST(ParameterText, ReadsTheSameWithEitherLineEnd)
{
    const std::pair<CString, const char*> cases[] = {
        {"", ""},
        {"a = 1, -2.5, .5, -, 1.2.3\n", "a(1,-2.5,0.5,0,1.2)"},
        {"max speed = very fast  \nb = \"12\", \"\", \" x;y \"", "max speed('very fast')b('12','',' x;y ')"},
        {"a = x\tb = y", "a('x')b('y')"},
        {"a = 1 ; b = 2\nc = 3 ;", "a(1)c(3)"},
        {"a = 1 e5 = 2, x1e5", "a(1)e5(2,'x1e5')"},
        {"a\t7 8", "a(8)"},
        {"a =", "a()"},
        {"\xEF\xBB\xBFx = caf\xE9", "x('caf\xE9')"},
        {"[ A b ]\n{\nx = 1\n[]{}}\ny = 2", "y(2)A b{x(1){}}"},
        {"[A] x = 1 [B] y = 2", "A{x(1)B{y(2)}}"},
        {"#define UP 0, 1, 0 ; note\na = up, \"UP\", UP high", "a(0,1,0,'UP','UP high')"},
        {"a = N\n#define N 1\nb = N\n#define n 2\nc = N", "a('N')b(1)c(2)"},
        {"#define A B, B\n#define B 3\nx = A\ny = 4", "x(3,3)y(4)"},
        {"#define A\n5\nx = A", "x(5)"},
        {"#define A\n\nx = A, = 1", nullptr},
        {"#DEFINE A = 1\n#pragma\nb = 2", "A(1)b(2)"},
    };
    for (auto [text, expected] : cases)
    {
        for (int pass = 0; pass < 2; ++pass, text.Replace("\n", "\r\n"))
        {
            if (expected)
                EXPECT_EQ(Outline(text), expected) << text;
            else
                EXPECT_THROW(Outline(text), cFatalError) << text;
        }
    }
    EXPECT_EQ(Outline("a = \"x\r\ny\""), "a('x\ry')");
    EXPECT_EQ(Outline("a = 1" + Repeated("0", 400) + ", 0." + Repeated("0", 400) + "1"), "a(inf,0)");
}

TEST(ParameterText, ANumberWithAnExponentIsRefusedAtItsPlace)
{
    // Read as the number 1 and a key "e999", it took the next item's name for its equals sign, and the fault was told
    // of that item, lines later, and of the file that includes the one that holds it.
    Testing::WriteFile("level.inf", "LevelName = \"x\"\n[Solar systems]\n{\n#include \"map.inf\"\n}\n");
    const std::pair<const char*, const char*> cases[] = {
        {"a = 1\nb = 2\n\nNonsense = 1e999\nLevelName = \"y\"",
         "map.inf, line 4: 1e999 is not a number the game can hold: a number is written in digits and a point, "
         "without an exponent"},
        {"Pos = -2.5E+3, 0, 0", "map.inf, line 1: -2.5E+3 is not"},
        {"Pos = 0, 0, 7e-2", "map.inf, line 1: 7e-2 is not"},
    };
    for (const auto& [map, message] : cases)
    {
        Testing::WriteFile("map.inf", map);
        EXPECT_THAT([] { cInfAnalyzer{"level.inf"}; },
                    ThrowsMessage<cFileException>(AllOf(StartsWith("File Error: level.inf"), HasSubstr(message))))
            << map;
    }
    // Only digits make an exponent: what follows a number otherwise is a word of its own, as it always was.
    EXPECT_EQ(Outline("x = 2ex = 5 y = 3e+ = 6"), "x(2)ex(5)y(3)e+(6)");
}

TEST(ParameterText, IncludesStartFromTheTopFilesDirectory)
{
    Testing::WriteFile("Data/top.inf", "#include \"SUB\\One.inf\" z = SIZE #include \"empty\"");
    Testing::WriteFile("Data/Sub/one.inf", "x = 1\n#include \"two.inf\"");
    Testing::WriteFile("Data/two.inf", "#define SIZE 9\ny = 2\n");
    Testing::WriteFile("Data/Sub/two.inf", "wrong = 1\n");
    Testing::WriteFile("Data/empty", "");

    EXPECT_EQ(Outline(cInfAnalyzer("data\\TOP.inf").GetRootSection()), "x(1)y(2)z(9)");
    EXPECT_THAT([] { Outline("x = 1\n#include \"absent\""); },
                ThrowsMessage<cFileOpenException>(AllOf(HasSubstr("File Error: test.inf"),
                                                        HasSubstr("test.inf, line 2: #include \"absent\" cannot"))))
        << "the including file and its line are named";
    EXPECT_THROW(Outline("#include \"Data\""), cFileOpenException);
}

TEST(ParameterText, EndlessTextsAreRefusedByName)
{
    Testing::WriteFile("self.inf", "#include \"self.inf\"");
    CString doubling;
    for (char name = 'A'; name < 'Z'; ++name)
        doubling += CStringFormat("#define %c %c,%c,%c\n", name, name + 1, name + 1, name + 1);

    for (const CString& text : {CString("#define A A\nx = A"), doubling + "key = A", CString("#include \"self.inf\""),
                                CString(Repeated("[a]", cIASection::MAX_DEPTH + 1))})
        EXPECT_THAT([&] { Outline(text); }, ThrowsMessage<cFileException>(HasSubstr("test.inf")));
}

TEST(ParameterText, AnIncludeThatLeadsBackIsRefusedWithItsLine)
{
    Testing::WriteFile("self.inf", "a = 1\r\n#include \"self.inf\"");
    Testing::WriteFile("a.inf", "x = 1\n#include \"b.inf\"\nz = 3");
    Testing::WriteFile("b.inf", "y = 2\n\n#include \"A.INF\"");
    const std::pair<const char*, const char*> cases[] = {
        {"self.inf", "self.inf, line 2: #include \"self.inf\" reads self.inf again while it is being read"},
        {"a.inf", "b.inf, line 3: #include \"A.INF\" reads a.inf again"},
        {"b.inf", "A.INF, line 2: #include \"b.inf\" reads b.inf again"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_THAT([file] { cInfAnalyzer{file}; }, ThrowsMessage<cFileException>(HasSubstr(message)));

    // Files that only look like a ring: one included again once it has been read, one that ends in an #include, and
    // the same through includes in includes.
    Testing::WriteFile("x.inf", "k = 1");
    Testing::WriteFile("ends.inf", "m = 2\n#include \"x.inf\"");
    Testing::WriteFile("outer.inf", "#include \"ends.inf\"");
    const std::pair<const char*, const char*> lawful[] = {
        {"#include \"x.inf\"#include \"x.inf\"\n#include \"x.inf\"", "k(1)k(1)k(1)"},
        {"#include \"ends.inf\"\n#include \"ends.inf\"#include \"x.inf\"", "m(2)k(1)m(2)k(1)k(1)"},
        {"#include \"outer.inf\"#include \"ends.inf\"\n#include \"outer.inf\"", "m(2)k(1)m(2)k(1)m(2)k(1)"},
        {"#include \"x.inf\"\n#include \"outer.inf\"", "k(1)m(2)k(1)"},
    };
    for (const auto& [text, outline] : lawful)
    {
        Testing::WriteFile("lawful.inf", text);
        EXPECT_EQ(Outline(cInfAnalyzer("lawful.inf").GetRootSection()), outline) << text;
    }
}

TEST(ParameterText, SkipsOnlyTopLevelSections)
{
    EXPECT_EQ(Outline("[BIG] { [In] { x = 1 } y = 2 } [Kept] { [Big] { z = 3 } } [big]", {{"Other", "Big"}}),
              "Kept{Big{z(3)}}");
}

TEST(ParameterText, ErrorsAreReportedAndLeaveASoundTree)
{
    const struct
    {
        const char* m_Text;
        const char* m_Message;
        const char* m_Tree;
    } cases[] = {
        {"[A] x = 1 {", "BlockStart '{' without [SectionName] !!!", "A{x(1)}"},
        {"} a=1 b=2 c=3 d=4", "More BlockEnd ('}') than BlockStart('{')!", "d(4)"},
        {"a = 1 \"open = 2", "Valoszinuleg nincs bezarva egy idezojel!", "a(1)"},
        {"a = 1, }", "tok->Type mismatch", "a(1)"},
        {"= 1", "Egyenlosegjel rossz helyen!", ""},
        {"a = 1 2", "Szam rossz helyen!", "a(1)"},
        {",", "Vesszo rossz helyen!", ""},
    };
    Testing::ContinueAfterErrors();
    for (const auto& [text, message, tree] : cases)
    {
        const cLogCapture errors(ErrorLog);
        EXPECT_EQ(Outline(text), tree) << text;
        EXPECT_THAT(errors.GetLines(), ElementsAre(HasSubstr(message))) << text;
    }
}

TEST(ParameterText, BrokenValuesAreToldWithTheirFileAndLine)
{
    const std::vector<std::string> lines = {
        "; A ship", "[Ship]",        "{", "    Class = \"Ship\"", "    MaxHP = 700", "    Speed = 2", "}", "[Drive]",
        "{",        "    Power = 1", "}"};
    const struct
    {
        size_t m_Line;
        const char* m_Broken;
        const char* m_Told;
        float m_TwiceTheHitPoints; ///< -1 for none.
    } cases[] = {
        {5, "    MaxHP =", "Ship.inf, line 6, after the item MaxHP of line 5", 0},
        {5, "    MaxHP = lots", "Ship.inf, line 5: MaxHP = \"lots\" is read as a number, which it is not", 0},
        {4, "    Class = \"Ship", "Ship.inf, line 4: this quote is never closed", -1},
        {2, "[Ship", "Ship.inf, line 2: this section's name runs on to its ']' on line 8", -1},
        {6, "    #include \"Parts.inf\"", "game_inf/bases/Parts.inf, line 2, after the item Speed of line 1", 1400},
        {11, "    MaxHP =", "Ship.inf, line 11: MaxHP has no value: the text ends where it should stand.", 1400},
        {11, "    Pow", "Ship.inf, line 11", 1400},
        {11, "[Dri", "Ship.inf, line 11: this section's name runs on to the end of the text", 1400},
    };
    Testing::WriteFile("game_inf/bases/Parts.inf", "Speed = 2\n= 3\n");
    Testing::ContinueAfterErrors();
    for (const auto& [line, broken, told, twiceTheHitPoints] : cases)
    {
        std::vector<std::string> text = lines;
        text[line - 1] = broken;
        std::string file;
        for (const std::string& written : text)
            file += written + "\r\n";
        Testing::WriteFile("game_inf/bases/Ship.inf", file);

        // A load that refuses a cut text, such as a level's start, hears of a fault that is no slip of the pen by
        // the file and the line, and nothing is logged.
        for (const bool refusing : {false, true})
            for (const cInfLoadOptions& options : {cInfLoadOptions(), cInfLoadOptions::ForTool()})
            {
                const cLogCapture errors(ErrorLog);
                const cLogCapture warnings(WarningLog);
                std::optional<cRefusingDataFaults> refusal;
                if (refusing)
                    refusal.emplace();
                std::string thrown;
                try
                {
                    const cInfAnalyzer ship("game_inf/bases/Ship.inf", options);
                    const cIAItem* hp = ship.GetRootSection().GetSectionOrEmpty("Ship").GetItem("MaxHP");
                    EXPECT_EQ(hp ? hp->GetFloat() + hp->GetFloat() : -1, twiceTheHitPoints) << broken;
                }
                catch (const cSyntaxError& error)
                {
                    thrown = error.what();
                }
                catch (const cFileException& error)
                {
                    EXPECT_TRUE(refusing) << broken;
                    EXPECT_EQ(error.GetFileName(), "game_inf/bases/Ship.inf") << broken;
                    thrown = error.GetDetail();
                }
                EXPECT_THAT(thrown + errors.GetText() + warnings.GetText(), HasSubstr(told)) << broken;
                EXPECT_LE(warnings.GetLines().size(), 1) << broken;
                if (refusing)
                {
                    EXPECT_TRUE(errors.GetLines().empty()) << broken;
                }
            }
    }
}

TEST(ParameterText, AReportShowsTheTokensAroundTheError)
{
    const char* text = "a = 1 [S] { b = 2.125, \"x\" } c = 3 4 d = 5";
    const char* report = "InfAnalyzer: Error in inf file: test.inf\nSzam rossz helyen!\ntest.inf, line 1\n\n"
                         " Previous 10 tokens:\n{\n'b' = 2.12 , 'x' }\n'c' = 3.00 \n\n"
                         " Following 10 tokens:\n4.00 'd' = 5.00 ";
    EXPECT_THAT([&] { Outline(text); },
                ThrowsMessage<cFatalError>(AllOf(StartsWith("test.inf, line 1: InfAnalyzer: "), EndsWith(report))))
        << "the data's place comes first, and no place in the program";

    ErrorLog.SetEnabled(false);
    EXPECT_THAT([&] { Outline(text, cInfLoadOptions::ForTool()); },
                ThrowsMessage<cSyntaxError>(testing::StrEq(report)));
}

TEST(ParameterText, IsWrittenInAFixedLayout)
{
    cInfAnalyzer inf;
    cIASection& outer = inf.GetRootSection().AddSection("Outer");
    inf.GetRootSection().AddItem("Numbers", 100, -0.25, 0.1f, 10.4f, 3e9f);
    outer.AddItem("Texts", "bare_word", "", "two words", "x1", "$x", "\xE9");
    outer.AddSection("Inner").AddItem("None");

    EXPECT_EQ(inf.ToText(), "Numbers = 100, -0.25, 0.1, 10.4, 3000000000\r\n\r\n"
                            "[Outer]\r\n{\r\n"
                            "\tTexts = bare_word, \"\", \"two words\", \"x1\", \"$x\", \"\xE9\"\r\n\r\n"
                            "\t[Inner]\r\n\t{\r\n\t\tNone = \r\n\r\n\t}\r\n"
                            "}\r\n");
}

TEST(ParameterText, NumbersThatAreNotFiniteDoNotSpoilTheFile)
{
    using cLimits = std::numeric_limits<float>;
    cInfAnalyzer written;
    written.GetRootSection().AddItem("odd", cLimits::infinity(), -cLimits::infinity(), -cLimits::quiet_NaN());
    written.GetRootSection().AddItem("next", 2);

    EXPECT_EQ(Outline(written.ToText()), "odd(inf,-inf,0)next(2)");
}

TEST(ParameterText, ReadsBackWhatWasWritten)
{
    cInfAnalyzer inf = Testing::MakeShipDefinitions(3);
    for (const char* text :
         {"a,b", "a=b", "a;b", "a#b", "a\tb", "a\rb", "a[", "12", "-x", " a", "a ", "a\f", "", "\xE9"})
        inf.GetRootSection().AddItem(text, text);
    inf.GetRootSection().AddItem("max speed 2", 1);
    inf.SaveAs("out.inf");

    EXPECT_EQ(Outline(cInfAnalyzer("out.inf").GetRootSection()), Outline(inf.GetRootSection()));
    EXPECT_THAT(Testing::ReadFile("out.inf"), HasSubstr("\r\nmax speed 2 = 1"));
}
