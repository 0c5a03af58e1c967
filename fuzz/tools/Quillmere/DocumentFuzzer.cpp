#include "fuzz/Support/Fuzzer.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tools/Quillmere/Checker/ScriptChecker.h"
#include "tools/Quillmere/Checker/ScriptFiles.h"
#include "tools/Quillmere/Files/DocumentFile.h"
#include "tools/Quillmere/Files/Documentation.h"
#include "tools/Quillmere/Files/InfElements.h"
#include "tools/Quillmere/Tree/ItemTree.h"

std::vector<std::string> MakeSeeds()
{
    const std::string script = "<Script><Command Lifetime='0' QuillmereSelected='1'>Set<Parameters>"
                               "<Parameter Value='&quot;a&quot;'>Value</Parameter></Parameters></Command></Script>";
    return {script, ScriptTexts::Compressed(script),
            "<?xml version='1.0'?><InfoFile><Section>Root<Section>Anim<Item Value='0,1'>a</Item></Section>"
            "<Item Type='String' Value='' ValueLayout='s1 n2 #00000000'>b</Item></Section></InfoFile>"};
}

namespace
{
/// As the editor's syntax check goes through a script.
void CheckSyntax(cScriptChecker& checker, const cScriptFiles& files, cXmlElement parent)
{
    for (const cXmlElement element : parent.GetChildren())
    {
        try
        {
            checker.CheckElement(element, files);
        }
        catch (const std::exception&)
        {
        }
        CheckSyntax(checker, files, element);
    }
}
} // namespace

void Fuzz(std::string_view input)
{
    const cXmlDocument document = ParseScriptFile(input, "fuzz.scz");
    cItemTree tree(cItemTree::eKind::Script);
    tree.Fill(document.GetRoot());
    tree.SaveTreeState();
    WriteElementText(document.GetRoot());
    MakeDocumentation(document.GetRoot());
    ElementToInfText(document.GetRoot());

    cScriptChecker checker;
    CheckSyntax(checker, cScriptFiles("fuzz.scz"), document.GetRoot());
}
