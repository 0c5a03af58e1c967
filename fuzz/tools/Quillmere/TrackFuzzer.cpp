#include "fuzz/Support/Fuzzer.h"
#include "tools/Quillmere/Tracks/ParamTrackDlg.h"
#include "tools/Quillmere/Xml/XmlDocument.h"

std::vector<std::string> MakeSeeds()
{
    return {R"(<S><Section>Anim<Item Value="0,1,2,3,4" Type="argb">a</Item></Section></S>)",
            R"(<S><Section>Anim<Item Value="0.5,1,2" ValueCount="3" Type="vec3">a</Item></Section>)"
            R"(<Section>KeyMax<Item Value="9">a</Item></Section><Section>Key<Item>a</Item></Section></S>)"};
}

void Fuzz(std::string_view input)
{
    using namespace std::chrono_literals;
    const cXmlDocument document = cXmlDocument::Parse(input);
    CParamTrackDlg editor(cTrackOwner(document.GetRoot()), "a");
    editor.LoadTrack();
    editor.BeginDrag({0.5, 0.5}, true, 0s);
    editor.DragTo({0.6, 1}, true, 1s);
    editor.Undo();
}
