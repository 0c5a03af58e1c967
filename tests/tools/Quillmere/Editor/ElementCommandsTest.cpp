#include "tests/Support/Sandbox.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"
#include "tools/Quillmere/Editor/AttributeForm.h"
#include "tools/Quillmere/Tree/TreeSearch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using enum cElementCommands::eDrop;

namespace
{
/// Has two elements without an item: the second key and the bounds.
const std::string TRACKED = "<A><Section>Anim<Item Value='0,1'>x</Item><Item Value='1,2'>x</Item></Section>"
                            "<Section>KeyMax</Section></A>";

class ElementCommands : public testing::Test
{
protected:
    void Open(const std::string& elements) { m_Editor.Open("a.scp", "<Script>" + elements + "</Script>"); }
    void ExpectXml(const std::string& elements) { EXPECT_EQ(m_Editor.Xml(), "<Script>" + elements + "</Script>"); }

    cScriptedEditor m_Editor;
    cElementCommands& m_Commands = m_Editor.m_Elements;
};
} // namespace

TEST_F(ElementCommands, TreeShowsMarksAndTracks)
{
    Open(
        "<Command Lifetime='1'>a</Command><Select Lifetime='3'>b\nc</Select><X Rem='1' QuillmereExpanded='1'><Y/></X>" +
        TRACKED + "<section>KEY<Item Value='1,0'>Color</Item><Item Value='0.5'>Time</Item></section>");
    EXPECT_EQ(m_Editor.Outline(), "Command (a), *Select (b c), *X () {Y ()}, A () {*Section (Anim) {Item (x)}}, "
                                  "section (Key - color = 0.5:  1,0) {Item (Color), Item (Time)}");
    EXPECT_FALSE(m_Editor.Item("X ()").m_IsExpanded);
}

TEST_F(ElementCommands, MovingKeepsWhatHasNoItem)
{
    Open(TRACKED + "text<B></B><C></C>");
    m_Editor.Select("A ()");
    m_Commands.MoveElement(false);
    m_Commands.MoveElement(true);
    ExpectXml("text<B></B>" + TRACKED + "<C></C>");
    m_Commands.MoveElement(true);
    m_Commands.MoveElement(true);
    ExpectXml("text<B></B><C></C>" + TRACKED);
    m_Commands.MoveElement(false);
    ExpectXml("text<B></B>" + TRACKED + "<C></C>");

    m_Commands.Drop(m_Editor.Item("A ()"), &m_Editor.Item("C ()"), Move);
    ExpectXml("text<B></B><C>" + TRACKED + "</C>");
    EXPECT_EQ(m_Editor.Outline(), "B (), C () {A () {*Section (Anim) {Item (x)}}}");
}

TEST_F(ElementCommands, CopiesHoldOnlyWhatHasAnItem)
{
    Open(TRACKED);
    m_Editor.Select("A ()");
    m_Commands.CopyNodeToEnd();
    ExpectXml(TRACKED + "<A><Section>Anim<Item Value='0,1'>x</Item></Section></A>");
}

TEST_F(ElementCommands, DropsThatChangeNothing)
{
    Testing::WriteFile("definitions.xml", "<D><P/></D>");
    Open("<A><B></B></A>");
    m_Editor.m_Files.Start("a.scp");
    cTreeItem& outer = m_Editor.Item("A ()");
    m_Commands.Drop(outer, &m_Editor.Item("B ()"), Move);
    m_Commands.Drop(outer, &outer, Move);
    m_Commands.Drop(outer, nullptr, Move);
    m_Commands.Drop(m_Editor.PaletteItem("D"), &outer, Copy);
    ExpectXml("<A><B></B></A>");
    EXPECT_THAT(m_Editor.m_Messages, ElementsAre(HasSubstr("endless loop")));

    m_Commands.Drop(m_Editor.PaletteItem("P ()"), &outer, Move);
    ExpectXml("<A><B></B><P></P></A>");
    EXPECT_EQ(m_Editor.m_Workspace.GetDefinitionsRoot().GetChildren().size(), 1u);
}

TEST_F(ElementCommands, InsertEditAndDelete)
{
    Open("<A>one<B></B>two</A>");
    m_Editor.m_NewElement = {"C", "text"};
    m_Editor.m_Text = "whole";
    const auto editAll = [&] {
        m_Commands.OnCreateNode();
        m_Commands.AddAttribute();
        m_Editor.EditSelected();
    };
    editAll();
    m_Commands.OnDeleteNode();
    ExpectXml("<A>one<B></B>two</A>");

    m_Editor.Select("A (onetwo)");
    editAll();
    ExpectXml("<A C='text'>whole<B></B><C>text</C></A>");
    EXPECT_EQ(m_Editor.Outline(), "A (whole) {B (), C(text)}");

    for (const bool agrees : {false, true, true})
    {
        m_Editor.m_Agrees = agrees;
        if (m_Editor.m_Messages.size() < 2)
            m_Editor.Select("A (whole)");
        m_Commands.OnDeleteNode();
    }
    ExpectXml("");
    EXPECT_THAT(m_Editor.m_Messages, ElementsAre(HasSubstr("szeretne? A (whole)"), HasSubstr("szeretne? A (whole)"),
                                                 HasSubstr("Root element")));
}

TEST_F(ElementCommands, NamesMustSuitXml)
{
    for (const char* name : {"a b", "a&", "1st", "a=", "a\"b"})
        EXPECT_TRUE(FindFaultInName(name)) << name;
    EXPECT_FALSE(FindFaultInName("On_Death-2"));
}

TEST_F(ElementCommands, ListsAreSortedAndEditTheirElements)
{
    Open("<Command Lifetime='1' "
         "QuillmereSelected='1'><Parameters><Parameter>z</Parameter><X><Parameter>no</Parameter></X>"
         "</Parameters><Item Value='1' "
         "Type='Number'>M</Item><Parameters><Parameter>a</Parameter></Parameters></Command>");
    const cTreeItem& command = m_Editor.Item("Command ()");
    const std::vector<cListRow> rows = FillParameterList(command.m_Element);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].m_Name + rows[1].m_Name + rows[2].m_Name, "aMz");

    m_Editor.m_Text = "5";
    m_Commands.EditParameter(rows[2]);
    EXPECT_THAT(m_Editor.Xml(), HasSubstr("<Parameter Value='5'>z"));
    m_Commands.EditAttribute(FillAttributeList(command.m_Element).at(0));
    EXPECT_TRUE(command.m_IsBold);
    m_Commands.DeleteAttribute(FillAttributeList(command.m_Element).at(0));
    EXPECT_TRUE(FillAttributeList(command.m_Element).empty());
}

TEST_F(ElementCommands, Toggles)
{
    Open("<command>a</command><Command Lifetime='3' Rem='x'>b</Command><Parameter>c</Parameter><X>d</X>");
    for (const char* label : {"command (a)", "command (a)", "Command (b)", "Parameter (c)", "X (d)"})
    {
        m_Editor.Select(label);
        m_Commands.ToggleRem();
        m_Commands.ToggleLifetime();
    }
    ExpectXml("<command Lifetime='0' Rem='0'>a</command><Command Lifetime='3' Rem='x'>b</Command>"
              "<Parameter>c</Parameter><X Rem='1'>d</X>");
    EXPECT_EQ(m_Editor.Outline(), "*command (a), *Command (b), Parameter (c), *X (d)");
}

TEST_F(ElementCommands, AttributeForm)
{
    Open("<A old='1'>text</A>");
    m_Editor.Select("A (text)");
    cAttributeForm form(m_Editor.m_Workspace, m_Editor.View());
    form.Fill();
    form.OnNew();
    form.OnSave();
    EXPECT_THAT(m_Editor.m_Messages, ElementsAre(HasSubstr("space is not supported")));

    form.m_AttributeName = " fresh ";
    form.m_AttributeValue = "2";
    form.m_ElementText = "other";
    form.OnSave();
    form.OnSelectRow(1);
    form.OnDeleteRow();
    ExpectXml("<A fresh='2'>other</A>");
}

TEST_F(ElementCommands, Search)
{
    using enum cTreeSearch::eDirection;
    Open("<A>Hit 1<B>hit 2</B></A><C>hit 3<D Value='HIT 4'/></C><Hit>5</Hit>");
    cTreeSearch search(m_Editor.m_Workspace.m_ScriptTree);
    EXPECT_EQ(search.Start("hIt"), "hit 1");
    for (const char* expected : {"hit 2", "hit 3", "hit 4", "5", "Not found!"})
        EXPECT_EQ(search.Continue("hit", Forward), expected);
    for (const char* expected : {"hit 3", "hit 1", "Not found!"})
        EXPECT_EQ(search.Continue("hit", Backward), expected);

    EXPECT_EQ(search.Start("2"), "hit 2");
    EXPECT_EQ(search.Continue("3", Backward), "Not found!");
    EXPECT_EQ(m_Editor.m_Workspace.m_ScriptTree.GetSelected()->m_Label, "B (hit 2)");
}

TEST_F(ElementCommands, SyntaxCheckPointsAtEachFaultUntilCancelled)
{
    Open("\n<SELECT><Parameter Value='1 +'>Distance</Parameter>\n  <X><Command>Nonsense</Command></X></SELECT>\n"
         "<Command>Beep</Command><condition>%unset = 1</condition>\n");
    m_Editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_THAT(m_Editor.m_Messages,
                ElementsAre("Syntax error!: Syntax error. 1 +  : \n\nLine 2, column 1 of a.scp",
                            " Entity is not defined!: Item 'NONSENSE' not found int HashMap  : Nonsense\n\n"
                            "Line 3, column 6 of a.scp",
                            "Syntax error!: Syntax error. %unset = 1  : %unset = 1\n\nLine 4, column 24 of a.scp",
                            "Quillmere: End of checking..."));

    // A saved file has a tag a line.
    ASSERT_TRUE(m_Editor.SaveAs("b.scp"));
    m_Editor.m_Messages.clear();
    m_Editor.m_Agrees = false;
    m_Editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_THAT(m_Editor.m_Messages,
                ElementsAre(HasSubstr("Line 2, column 1 of b.scp"), "Quillmere: End of checking..."));
    EXPECT_EQ(m_Editor.m_Workspace.GetInspectedElement().GetTag(), "SELECT");
}
