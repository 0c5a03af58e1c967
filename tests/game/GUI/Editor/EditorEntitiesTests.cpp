#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/GUI/Editor/EditorNode.h"

#include <gtest/gtest.h>

TEST(EditorItem, AValueOfDigitsAndSignsIsWrittenAsANumberAndAnyOtherAsText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-12.5", "-12.5"}, {"1.0.0", "1"}, {"", "0"}, {"+7", "7"}, {"12e3", "\"12e3\""}, {"abc", "\"abc\""},
    };
    for (const auto& [value, written] : cases)
    {
        cEditorItem item("Key");
        item.m_Values = {value};
        cInfAnalyzer tree;
        item.AddToSection(tree.GetRootSection());
        EXPECT_EQ(tree.GetRootSection().GetItemAt(0).IsNumber(0), written[0] != '"') << value;
        EXPECT_EQ(tree.ToText(), cInfAnalyzer::FromText(CString("Key = ") + written).ToText()) << value;
    }
}

TEST(EditorNode, AMergedSectionReplacesAndAddsButRemovesNothingAndWritesTrimmedNames)
{
    const cInfAnalyzer prototype =
        cInfAnalyzer::FromText("[p] { Base = \"Moon\"\n Owner = \"None\"\n [Name] { English = \"Moon\" } }");
    cEditorNode node(prototype.GetRootSection().GetSectionAt(0), nullptr);
    const cInfAnalyzer stored = cInfAnalyzer::FromText(
        "[M1] { owner = \"Red\"\n Pos = 100, 200, 0\n [name] { German = \"Mond\" } [Deep] { [Deeper] { } } }");
    node.Merge(stored.GetRootSection().GetSectionAt(0));

    EXPECT_EQ(node.m_Name, CString("M1"));
    EXPECT_EQ(node.FindItem("Owner")->m_Values, std::vector<CString>{"Red"});
    EXPECT_EQ(node.FindItem("Base")->m_Values, std::vector<CString>{"Moon"}) << "kept from the prototype";
    EXPECT_EQ(node.FindItem("Pos")->GetRowText(), CString("Pos: 100.00, 200.00, 0.00"));
    EXPECT_EQ(node.FindChild("NAME")->m_Items.size(), 2u);
    const cEditorNode* deeper = node.FindChild("Deep")->FindChild("Deeper");
    ASSERT_TRUE(deeper);
    EXPECT_EQ(deeper->m_Parent, node.FindChild("Deep")) << "leads back to its own parent";

    node.m_Name = "  M1  ";
    node.RemoveItem("pos");
    EXPECT_TRUE(node.FindItem("Pos")) << "removal goes by the exact name";
    node.RemoveItem("Pos");
    cInfAnalyzer written;
    node.ToSection(written.GetRootSection());
    EXPECT_EQ(written.GetRootSection().GetSectionAt(0).GetName(), CString("M1"));
    EXPECT_EQ(written.GetRootSection().GetSectionAt(0).GetString("Owner"), CString("Red"));
    EXPECT_FALSE(written.GetRootSection().GetSectionAt(0).GetItem("Pos"));
}
