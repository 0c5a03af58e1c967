#include "COMMON/Platform/Os/Links/LinkServer.h"
#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "tests/Support/FullDisk.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"
#include "tools/Quillmere/Files/Definitions.h"

#include <future>
#include <gmock/gmock.h>

using namespace std::chrono_literals;
using ScriptTexts::Compressed;
using ScriptTexts::Repeated;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::ReadFile;
using Testing::WriteFile;

namespace
{
const std::string SCRIPT = "<Script><Command>Beep</Command></Script>";
} // namespace

TEST(FileCommands, ScriptTextIsEscapedAndStable)
{
    cScriptedEditor editor;
    editor.Open("a.scp",
                "<Script V=' 1 &lt; \"2\" &amp; &apos;é&apos;'>one\ntwo<!-- gone --><![CDATA[ > 3]]></Script>");
    const std::string expected =
        "<Script V=\"1 &lt; &quot;2&quot; &amp; &apos;é&apos;\">\r\none two &gt; 3</Script>\r\n";
    for (const char* path : {"b.scp", "c.SCZ", "d.xml"})
    {
        ASSERT_TRUE(editor.SaveAs(path) && editor.Open(path) && editor.SaveAs("again.scp")) << path;
        EXPECT_EQ(ReadFile("again.scp"), expected) << path;
    }
    EXPECT_EQ(ReadFile("c.SCZ").substr(0, 6), char(expected.size()) + std::string("\0\0\0\x78\xDA", 5));
}

TEST(FileCommands, SavedFileRemembersTheTree)
{
    cScriptedEditor editor;
    editor.Open("a.scp", "<Script><A><B/></A><C><D/></C></Script>");
    editor.Select("D ()");
    ASSERT_TRUE(editor.SaveAs("a.scz") && editor.Open("A.SCZ"));
    EXPECT_FALSE(editor.Item("A ()").m_IsExpanded);
    EXPECT_TRUE(editor.Item("C ()").m_IsExpanded);
    EXPECT_EQ(editor.m_Workspace.GetInspectedElement().GetTag(), "D");
}

TEST(FileCommands, PlainTextIsRecognisedWhateverItsRoot)
{
    cScriptedEditor editor;
    editor.Open("a.scp", "<InfoFile>path<A/></InfoFile>");
    EXPECT_EQ(editor.m_Workspace.m_ScriptTree.GetRoot()->m_Label, "InfoFile (path)");
}

TEST(FileCommands, DamagedAndHostileFilesAreRefusedAndTheDocumentStays)
{
    WriteFile("secret.txt", "secret");
    WriteFile("outside.dtd", "<!ATTLIST a Leak CDATA 'secret'>");
    std::string understated = Compressed("<Script>" + std::string(1 << 20, ' ') + "</Script>");
    understated.replace(0, 4, "\x10\0\0\0", 4);
    const struct
    {
        std::string m_Path, m_Contents, m_Message;
    } cases[] = {
        {"open.scp", "<Script><A></Script>", "Line 1"},
        {"empty.scp", "", "empty.scp"},
        {"short.scz", "ab", "ZLib Error: -3"},
        {"cut.scz", Compressed(SCRIPT).substr(0, 20), "ZLib Error"},
        {"bomb.scz", Compressed("<Script>" + std::string(65 << 20, ' ') + "</Script>"), "ZLib Error: -5"},
        {"understated.scz", understated, "ZLib Error: -5"},
        {"crowd.scz", Compressed("<Script>" + Repeated("<a/>", 1'000'000) + "</Script>"), "too many"},
        {"deep.scp", "<Script>" + Repeated("<a>", 100'000), "nested too deeply"},
        {"entity.xml", "<!DOCTYPE a [<!ENTITY e SYSTEM 'secret.txt'>]><a>&e;</a>", "document type"},
        {"outside.xml", "<!DOCTYPE a SYSTEM 'outside.dtd'><a/>", "document type"},
        {"long.scp", "<Script>\n<Command>" + std::string(2 << 20, 'a') + "</Command></Script>",
         "long.scp\nDetail: Line 2: A text is too long to read (about 1 MiB at most"},
        {"long.scz", Compressed("<Script><Condition>" + std::string(2 << 20, '1') + "</Condition></Script>"),
         "Line 1: A text is too long to read (about 1 MiB at most"},
        {"brace.inf", "a = 1 }", "More BlockEnd"},
        {"deep.inf", Repeated("[a]{", 100'000), "nested too deeply"},
    };

    cScriptedEditor editor;
    editor.Open("good.scp", SCRIPT);
    for (const auto& [path, contents, message] : cases)
    {
        SCOPED_TRACE(path);
        WriteFile(path, contents);
        ASSERT_FALSE(editor.Open(path));
        EXPECT_THAT(editor.m_Messages.back(), HasSubstr(message));
        EXPECT_EQ(editor.m_Workspace.m_Path, "good.scp");
        EXPECT_EQ(editor.Item("Command (Beep)").m_Element.GetElementText(), "Beep");
    }
}

// The author copies the name from the box into a shell or a file dialog of this system.
TEST(FileCommands, AFileThatCannotBeReadIsNamedAsThisSystemWritesPaths)
{
    WriteFile("empty.scp", "");
    std::filesystem::create_directory("folder.scp");
    for (const char* name : {"empty.scp", "folder.scp", "missing.scp"})
    {
        SCOPED_TRACE(name);
        const std::string path = (std::filesystem::current_path() / name).string();
        cScriptedEditor editor;
        ASSERT_FALSE(editor.Open(path));
        EXPECT_THAT(editor.m_Messages.back(), HasSubstr("File Error: " + path + "\nDetail: "));
    }
}

TEST(FileCommands, SaveAfterNewAsksForAName)
{
    cScriptedEditor editor;
    editor.Open("old.scp", SCRIPT);
    editor.m_Files.OnFileNew();
    editor.m_File = "new.scz";
    editor.m_Files.OnFileSave();

    EXPECT_EQ(ReadFile("old.scp"), SCRIPT);
    ASSERT_TRUE(editor.Open("new.scz")) << "text that does not shrink";
    EXPECT_EQ(editor.Xml(), "<Script></Script>");
}

TEST(FileCommands, FailedSaveKeepsFileAndPathAndEditor)
{
    cScriptedEditor editor;
    editor.Open("a.scp", SCRIPT);
    WriteFile("b.inf", "a = 1");
    {
        const cFullDisk disk(10);
        editor.m_File = "a.scp";
        EXPECT_FALSE(editor.CanExit());
    }
    EXPECT_FALSE(editor.SaveAs("b.inf")) << "a script has no such form";
    editor.m_File = "b.inf";
    EXPECT_FALSE(editor.Run([&] { editor.m_Files.OnExportInf(); }));
    editor.Item("Command (Beep)").m_Element.SetElementText("\x01");
    EXPECT_FALSE(editor.SaveAs("a.scp")) << "it could not be opened again";

    EXPECT_EQ(ReadFile("a.scp"), SCRIPT);
    EXPECT_EQ(ReadFile("b.inf"), "a = 1");
    EXPECT_EQ(editor.m_Workspace.m_Path, "a.scp");
    EXPECT_TRUE(editor.CanExit()) << "Cancel closes";
}

TEST(FileCommands, StartTakesTheDefinitionsBesideTheDocument)
{
    WriteFile("Level/Definitions.xml", "<Own><A/></Own>");
    WriteFile("Level/a.INF", "a = 1");
    WriteFile("Level/a.scz", Compressed(SCRIPT));

    cScriptedEditor editor;
    editor.m_Files.Start("Level/a.scz");
    EXPECT_FALSE(editor.m_Workspace.HasDocument());
    EXPECT_FALSE(editor.PaletteItem("Own").m_Element);

    editor.m_Files.Start("Level/a.INF");
    EXPECT_EQ(editor.Outline(), "*Section (Root) {Item (a)}");
    EXPECT_EQ(editor.m_Workspace.m_Colours, eColourPair::ParameterFile);

    WriteFile("Level/Definitions.xml", "<Own>");
    editor.m_Files.OnSchemeRefresh();
    EXPECT_THAT(editor.m_Messages, ElementsAre("Quillmere: Error while loading file!"));
    EXPECT_EQ(editor.PaletteItem("A ()").m_Element.GetTag(), "A");
}

TEST(FileCommands, IncludesAreExpandedOnceEachAndFromTheBaseDirectory)
{
    WriteFile("d/main.xml",
              "<D><Include>Sub\\One.xml</Include><Include>gone.xml</Include><include>p.inf</include></D>");
    WriteFile("d/sub/one.xml", "<X><A k='v'>a<Include>P.INF</Include></A><Include>main.xml</Include>"
                               "<Include>sub/../sub/one.xml</Include></X>");
    WriteFile("d/p.inf", "n = 1");

    const cXmlDocument definitions = LoadDefinitions("d/main.xml");
    ASSERT_EQ(definitions.GetRoot().FindAll("A").size(), 1u);
    EXPECT_EQ(definitions.GetRoot().FindAll("A")[0].GetAttribute("k"), "v");
    EXPECT_EQ(definitions.GetRoot().FindAll("Item").size(), 1u);
    EXPECT_EQ(definitions.GetRoot().FindAll("Include").size(), 5u);
}

TEST(FileCommands, DocumentationListsInReverse)
{
    cScriptedEditor editor;
    editor.Open("a.xml", "<D><Command>A<Condition>F</Condition></Command><command>no</command><Command k='v'>B"
                         "<Parameters><P t='n'>p</P></Parameters><Parameters><P>no</P></Parameters></Command></D>");
    editor.m_File = "a.txt";
    editor.m_Files.OnMakeDocumentation();

    const std::string rule = Repeated("-", 58) + "\r\n\r\n";
    EXPECT_EQ(ReadFile("a.txt"),
              "Functions\r\n\r\nF\r\n\r\n" + rule +
                  "\r\nCommands\r\n\r\nB\r\n    k = v\r\nParameters\r\n p\r\n     t = n\r\n\r\n\r\n" + rule +
                  "A\r\n\r\n" + rule);
}

TEST(FileCommands, ReloadSavesInTheFilesOwnFormAndTypesTheKey)
{
    cScriptedEditor editor;
    editor.Open("a.inf", "a=1");
    editor.m_Files.OnRunInGame();
    EXPECT_THAT(editor.m_Messages, ElementsAre("Quillmere: Brellomont is not running!"));
    EXPECT_EQ(ReadFile("a.inf"), "a=1");

    const auto game = Os::cLinkServer::Listen(Os::WindowLinkName("BrellomontWindow", "Brellomont"));
    const auto reload = [&] {
        std::vector<Os::cWindowMessage> received;
        auto command = std::async(std::launch::async, [&] { editor.m_Files.OnRunInGame(); });
        while (command.wait_for(1ms) != std::future_status::ready)
            game->Poll([&](std::string_view bytes) { received.push_back(Os::cWindowMessage::Decode(bytes).value()); });
        command.get();
        return received;
    };
    using enum Os::cWindowMessage::eKind;
    EXPECT_EQ(reload(), (std::vector<Os::cWindowMessage>{
                            {Activate}, {KeyDown, 0x11}, {KeyDown, 0x52}, {KeyUp, 0x11}, {KeyUp, 0x52}}));
    EXPECT_EQ(ReadFile("a.inf"), "a = 1\r\n");

    editor.Open("a.scp", SCRIPT);
    reload();
    EXPECT_THAT(ReadFile("a.scp"), HasSubstr("Beep</Command>\r\n"));
}
