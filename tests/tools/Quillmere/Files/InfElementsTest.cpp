#include "tools/Quillmere/Files/InfElements.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tools/Quillmere/Files/DocumentFile.h"

#include <gmock/gmock.h>

namespace
{
cXmlDocument Import(std::string_view text)
{
    Testing::WriteFile("in.inf", text);
    return ReadInfFile("in.inf");
}

void ExpectSameAfterExport(const CString& path)
{
    SaveDocument(ReadInfFile(path).GetRoot(), "out.inf");
    EXPECT_TRUE(cInfAnalyzer("out.inf") == cInfAnalyzer(path)) << path << "\n" << Testing::ReadFile("out.inf");
}
} // namespace

TEST(InfElements, ItemsAreTypedByTheirValues)
{
    const char* cases[][4] = {{"a = 2", "2", "1", "Number"},
                              {"a = 1, -2", "1,-2", "2", "Array"},
                              {"Color = 1, 0.5, .25", "1,0.500000,0.250000", "3", "frgb"},
                              {"a = 1, 2, 3", "1,2,3", "3", "vec3"},
                              {"ROT = 1, 2, 3, 4", "1,2,3,4", "4", "vec4"},
                              {"color = 1, 2, 3, 4", "1,2,3,4", "4", "argb"},
                              {"a = 1, 2, 3, 4, 5", "1,2,3,4,5", "5", "Array"},
                              {"a = 0.0000001", "0.0000001", "1", "Number"},
                              {"a = \"caf\xE9 \x80\", 1", "café €,1", "2", "String"}};
    for (const auto& [text, value, count, type] : cases)
    {
        const cXmlDocument document = Import(text);
        const cXmlElement item = document.GetRoot().FindAll("Item").at(0);
        EXPECT_EQ(item.GetAttribute("Value"), value);
        EXPECT_EQ(item.GetAttribute("ValueCount"), count) << text;
        EXPECT_EQ(item.GetAttribute("Type"), type) << text;
    }
}

TEST(InfElements, ImportThenExportChangesNoValue)
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += byte == '"' ? ' ' : char(byte);

    for (const std::string& text : std::vector<std::string>{
             R"(a = "x", "y"   b = "x,y", 2, "", " z "   c = 1, "2"   d = "")", "[Root] { [Root] { a = 1 } } [B] {}",
             "a = 0.0000001, 0.1234567, 16777216, 4000000000, -0.5, 1" + std::string(50, '0'), R"("1st key" = x"y)",
             "a = \"" + everyByte + "\", 1", "\"\xE9\" = 1"})
    {
        Testing::WriteFile("in.inf", text);
        ExpectSameAfterExport("in.inf");
    }
}

TEST(InfElements, ShippedFilesSurviveImportAndExport)
{
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::SourceDirectory() / "content"))
    {
        if (entry.path().extension() != ".inf" || cInfAnalyzer(entry.path().string()) == cInfAnalyzer())
            continue;
        ExpectSameAfterExport(entry.path().string());
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(InfElements, ExportLayout)
{
    const cXmlDocument document = cXmlDocument::Parse(
        "<InfoFile><Section>Root<X Value='b.inf'>#include</X><Section k='1' QuillmereExpanded='1'>S"
        "<Item Type='STRING' Value='v'>a</Item><Section>T</Section></Section><Item>none</Item></Section></InfoFile>");
    EXPECT_EQ(ElementToInfText(document.GetRoot()),
              "#include \"b.inf\"\r\n\r\n\r\n[S]\r\n{\r\n k = 1\r\n  a = \"v\"\r\n"
              "\r\n\r\n  [T]\r\n  {\r\n\r\n  }\r\n}none = \"\"\r\n");
}

TEST(InfElements, EditedValueIsWrittenByItsType)
{
    const cXmlDocument document = Import(R"(a = "x", "y")");
    const cXmlElement item = document.GetRoot().FindAll("Item").at(0);
    item.SetAttribute("Value", "p,q");
    EXPECT_EQ(ElementToInfText(item), "a = \"p,q\"\r\n");

    item.SetAttribute("Value", "ő");
    EXPECT_THROW(ElementToInfText(item), cException);
}
