#include "COMMON/Platform/Os/SettingsStore.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/Support/FullDisk.h"
#include "tests/Support/Sandbox.h"
#include "tools/Paramscope/Compilation.h"
#include "tools/Paramscope/Listing.h"
#include "tools/Paramscope/ParamscopeDoc.h"
#include "tools/Paramscope/Profile.h"
#include "tools/Paramscope/Texts.h"
#include "tools/Paramscope/UndoHistory.h"

#include <bit>
#include <future>
#include <gmock/gmock.h>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testing;
using Testing::ReadFile;
using Testing::WriteFile;

namespace
{
/// a = "x", 2
const std::string SMALL_FILE = "\xAD\xA5\xFF\xFF\x1B\0\0\0"
                               "\1\0\0\0\0\0\0\0"
                               "\0\0\2\0\1\0\1\0\0\0\x40"
                               "\2\0\0\0a\0x\0"s;

std::string Patched(size_t offset, std::string_view bytes)
{
    return std::string(SMALL_FILE).replace(offset, bytes.size(), bytes);
}

/// a = "x", then in [S] b with that string.
std::string WithString(const std::string& text)
{
    cInfAnalyzer tree;
    tree.GetRootSection().AddItem("a", "x");
    tree.GetRootSection().AddUntrimmedSection("S").AddItem("b", text);
    const std::vector<std::byte> bytes = tree.ToBinary();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Runs a compilation into "a.inf" to its end.
struct cSave final : cCompileListener
{
    explicit cSave(const CString& text)
    {
        const cCompilation compilation(text, "a.inf", *this);
        m_Saved = m_Finished.get_future().get();
    }

    void OnCompileLine(const CString& line) override { m_Lines.push_back(line.Str()); }
    void OnCompileProgress(int percent) override { m_Progress.push_back(percent); }
    void OnCompileError(int line) override { m_ErrorLines.push_back(line); }
    void OnCompileFinished(bool saved) override { m_Finished.set_value(saved); }

    std::promise<bool> m_Finished;
    std::vector<std::string> m_Lines;
    std::vector<int> m_Progress;
    std::vector<int> m_ErrorLines;
    bool m_Saved = false;
};

/// Shows "a.inf" while another file is current.
struct cShow
{
    cShow()
    {
        CParamscopeDoc document;
        document.SetCurrentFile("former.inf");
        internal::CaptureStderr();
        m_Text = document.ShowParamFile("a.inf");
        m_Messages = internal::GetCapturedStderr();
        m_CurrentFile = document.GetCurrentFile();
    }

    CString m_Text;
    std::string m_Messages;
    std::string m_CurrentFile;
};

CString ManyItems(int count)
{
    CString text;
    for (int i = 0; i < count; ++i)
        text += CStringFormat("key%d = 1\r\n", i);
    return text;
}
} // namespace

TEST(Save, WritesTheBinaryFormAndReportsEachStep)
{
    const cSave save("a = \"x\", 2\r\n");

    EXPECT_TRUE(save.m_Saved);
    EXPECT_EQ(ReadFile("a.inf"), SMALL_FILE);
    EXPECT_THAT(save.m_Lines, ElementsAre("Parsing...", "Writing data to file...", "Free memory...", "Ready"));
    EXPECT_TRUE(cSave("").m_Saved);
    EXPECT_EQ(ReadFile("a.inf"), "\xAD\xA5\xFF\xFF\x10"s + std::string(15, '\0'));
    EXPECT_THAT(cSave(ManyItems(5000)).m_Progress, AllOf(Contains(50).Times(2), SizeIs(Le(202))));
}

TEST(Save, AnyFailureIsReportedAndLeavesTheFile)
{
    const auto expectRefusal = [](const CString& text, const std::string& error, std::vector<int> errorLines = {}) {
        const cSave save(text);
        EXPECT_FALSE(save.m_Saved);
        EXPECT_THAT(save.m_Lines, Contains(error));
        EXPECT_EQ(save.m_ErrorLines, errorLines);
        EXPECT_EQ(ReadFile("a.inf"), SMALL_FILE);
    };
    WriteFile("a.inf", SMALL_FILE);

    expectRefusal("a = 1\r\nb = x\r\n", "error: Invalid number at line: 1", {1});
    expectRefusal("[S]\r\n{\r\nx =\r\n", "error: Number expected at line: 3", {3});
    expectRefusal(ManyItems(65537), Texts::CANNOT_SAVE);
    {
        const cFullDisk fullDisk(100);
        expectRefusal(ManyItems(100), Texts::CANNOT_SAVE);
    }
    fs::permissions("a.inf", fs::perms::owner_read);
    expectRefusal("a = 1\r\n", Texts::CANNOT_SAVE);
}

TEST(Show, ThenSaveChangesNoByte)
{
    cInfAnalyzer tree;
    cIASection& section = tree.GetRootSection().AddUntrimmedSection(" Caf\xE9 ");
    section.AddItem("max speed", "", "a, b", -0.0f, 1e-45f, 3.4028235e38f);
    std::mt19937 random(1);
    for (int i = 0; i < 5000; ++i)
        section.AddItem("n", std::bit_cast<float>(static_cast<uint32_t>(random() % 0x7F800000)));
    tree.WriteBin("a.inf");
    const std::string before = ReadFile("a.inf");

    const cShow show;
    EXPECT_EQ(show.m_CurrentFile, "a.inf");
    EXPECT_TRUE(cSave(show.m_Text).m_Saved);
    EXPECT_TRUE(ReadFile("a.inf") == before);
}

TEST(Show, OddFilesAreShownAndDamagedOnesRefused)
{
    struct cCase
    {
        std::string m_File;
        CString m_Text;
        std::string m_Message;
        std::string m_CurrentFile;
    };
    const cCase cases[] = {
        {Patched(22, "\2"), "a = \"x\", 2\r\n", "[  17] Warning -- Unknown field type 2.", "a.inf"},
        {Patched(18, "\0"s), "a = \r\n", "", "a.inf"},
        {WithString(std::string(259, 'y')), "a = \"x\"\r\n[S]\r\n{\r\n\tb = \"" + std::string(259, 'y') + "\"\r\n}\r\n",
         "", "a.inf"},
        {WithString(std::string(20 << 20, 'y')), "",
         "a.inf is not shown, for its text could not be saved again:\n"
         "error: Name or value longer than 259 characters at line: 3",
         ""},
        {Patched(33, "p\", \"q\0"s), "a = \"p\", \"q\", 2\r\n", Texts::MISLEADING_TEXT, ""},
        {Patched(4, "\x7F"), "", Texts::INVALID_FILE_TYPE, ""},
        {Patched(11, "\x7F"), "", Texts::INVALID_FILE_TYPE, ""},
        {Patched(20, "\2"), "", Texts::INVALID_FILE_TYPE, ""},
        {Patched(8, "\xFF\xFF\xFF\xFF"), "", "A count of 4294967295 does not fit the 23 bytes", ""},
        {Patched(12, "\xFF\xFF\xFF\xFF"), "", "A count of 4294967295 does not fit the 19 bytes", ""},
    };
    for (const cCase& test : cases)
    {
        WriteFile("a.inf", test.m_File);
        const cShow show;
        EXPECT_EQ(show.m_Text, test.m_Text);
        EXPECT_THAT(show.m_Messages, HasSubstr(test.m_Message));
        if (show.m_Text.IsEmpty())
        {
            EXPECT_THAT(show.m_Messages, HasSubstr("a.inf"));
        }
        EXPECT_EQ(show.m_CurrentFile, test.m_CurrentFile);
    }

    fs::remove("a.inf");
    EXPECT_THAT(cShow().m_Messages, HasSubstr("Unable to open the file a.inf."));
}

TEST(Show, RefusesWhatTheGameRefuses)
{
    std::vector<std::string> damaged;
    for (size_t length = 4; length < SMALL_FILE.size(); ++length)
        damaged.push_back(SMALL_FILE.substr(0, length));
    for (size_t offset = 4; offset < SMALL_FILE.size(); ++offset)
    {
        for (const char* byte : {"\xFF", "\x80", "\x01"})
            damaged.push_back(Patched(offset, byte));
    }
    for (const std::string& file : damaged)
    {
        WriteFile("a.inf", file);
        bool isRefusedByTheGame = false;
        try
        {
            cInfAnalyzer game("a.inf");
        }
        catch (const cFileException&)
        {
            isRefusedByTheGame = true;
        }
        EXPECT_EQ(cShow().m_Messages.find(Texts::INVALID_FILE_TYPE) != std::string::npos, isRefusedByTheGame)
            << testing::PrintToString(file);
    }
}

TEST(Show, AFileOfAnotherKindIsRefusedByName)
{
    WriteFile("text.inf", "a = 1\n");
    internal::CaptureStderr();
    EXPECT_FALSE(IsShowableParamFile("text.inf"));
    EXPECT_THAT(internal::GetCapturedStderr(), HasSubstr(std::string(Texts::INVALID_FILE_TYPE) + "\ntext.inf"));
    WriteFile("a.inf", SMALL_FILE);
    EXPECT_TRUE(IsShowableParamFile("a.inf"));
}

TEST(Listing, FoldersComeFirstThenBinaryParameterFiles)
{
    for (const char* name : {"d/b.inf", "d/A.INF", "d/Cinf", "d/data.inf.bin", "d/Z/x", "d/m/x"})
        WriteFile(name, SMALL_FILE);
    WriteFile("d/text.inf", "a = 1\n");
    WriteFile("d/short.inf", SMALL_FILE.substr(0, 3));
    mkfifo("d/pipe.inf", S_IRWXU);

    const std::vector<cListEntry> entries = ListFolder("d");
    std::vector<std::string> names;
    for (const cListEntry& entry : entries)
        names.push_back(entry.m_Name.Str());

    ASSERT_THAT(names, ElementsAre(".", "..", "m", "Z", "A.INF", "b.inf", "Cinf"));
    EXPECT_EQ(entries[1].m_Path.string(), fs::current_path().string() + "/");
    EXPECT_THAT(ListFolder("missing"), IsEmpty());
    EXPECT_THAT(ListFolder("/"), Not(Contains(Field(&cListEntry::m_Name, CString("..")))));
    EXPECT_EQ(ListLogicalDrives().at(0).m_Name, "/");
}

TEST(Profile, ComesBackWithinItsLimits)
{
    EXPECT_EQ(cProfile::Load().m_TreeViewWidth, 150);

    cProfile{20, {.m_Height = -20, .m_Italic = 0x101, .m_Name = CString('x', 40)}}.Save();
    const cProfile profile = cProfile::Load();

    EXPECT_EQ(profile.m_TreeViewWidth, 50);
    EXPECT_EQ(profile.m_Font.m_Height, -20);
    EXPECT_EQ(profile.m_Font.m_Italic, 1);
    EXPECT_EQ(profile.m_Font.m_Name, CString('x', 31));
}

TEST(UndoHistory, GoesBackByRunsOfTyping)
{
    cUndoHistory history;
    history.Reset(L"a = 11\n");
    std::wstring text;
    for (const wchar_t* edited : {L"a = 1\n", L"b = 1\n", L"b = 12\n", L"b = 123\n", L"b = 1234\n"})
        history.Record(text = edited);

    std::vector<std::wstring> undone;
    while (const auto step = history.Undo())
        undone.push_back(text.replace(step->m_Start, step->m_Length, step->m_Text));

    EXPECT_THAT(undone, ElementsAre(L"b = 1\n", L"a = 1\n", L"a = 11\n"));
}
