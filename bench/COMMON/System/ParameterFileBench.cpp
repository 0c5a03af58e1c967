#include "bench/Support/Figure.h"
#include "tests/COMMON/System/Support/SampleParameters.h"
#include "tests/Support/Sandbox.h"

#include <wx/init.h>
#include <wx/xml/xml.h>

namespace
{
constexpr int SHIP_COUNT = 1000;
constexpr int RUNS = 25;

std::function<void()> Loading(const char* fileName)
{
    return [fileName] { benchmark::DoNotOptimize(cInfAnalyzer(fileName, cInfLoadOptions::ForTool())); };
}

/// The leanest XML for the data: an element for a section, an attribute for an item.
CString ToXml(const cIASection& section)
{
    CString xml = "<" + section.GetName();
    for (const cIAItem& item : section.GetItems())
    {
        CString values;
        for (const cIAValue& value : item)
            values += value.IsNumber() ? CStringFormat(",%.9g", value.GetFloat()) : "," + value.GetString();
        xml += " " + item.GetName() + "=\"" + values.Mid(1) + "\"";
    }
    xml += ">";
    for (const cIASection& child : section.GetSections())
        xml += ToXml(child);
    return xml + "</" + section.GetName() + ">";
}

void LoadXml()
{
    if (!wxXmlDocument().Load("ships.xml"))
        throw std::runtime_error("The XML did not load");
}
} // namespace

FIGURE(TextAgainstXml, "Loading a parameter text, against wxXmlDocument on the same data: time ratio", AtMost(1))
{
    const wxInitializer wx;
    const cInfAnalyzer ships = Testing::MakeShipDefinitions(SHIP_COUNT);
    ships.SaveAs("ships.inf");
    Testing::WriteFile("ships.xml", ToXml(ships.GetRootSection()));
    return TimeRatio(Loading("ships.inf"), LoadXml, RUNS);
}

FIGURE(BinaryAgainstText, "Loading a binary parameter file: times as fast as its text", AtLeast(3))
{
    const cInfAnalyzer ships = Testing::MakeShipDefinitions(SHIP_COUNT);
    ships.SaveAs("ships.inf");
    ships.WriteBin("ships.bin");
    return TimeRatio(Loading("ships.inf"), Loading("ships.bin"), RUNS);
}

FIGURE(TextScales, "Loading 10 times the parameter text: time ratio", AtMost(12))
{
    Testing::MakeShipDefinitions(SHIP_COUNT).SaveAs("large.inf");
    Testing::MakeShipDefinitions(SHIP_COUNT / 10).SaveAs("small.inf");
    return TimeRatio(Loading("large.inf"), Loading("small.inf"), RUNS);
}
