#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/System/Support/SampleParameters.h"
#include "tests/Support/Sandbox.h"

std::vector<std::string> MakeSeeds()
{
    return {Testing::MakeShipDefinitions(2).ToText().Str(),
            "#define UP 0, 1, 0 ; a note\n#include \"other\"\n[Skipped] { [In] { } }\nAxis = up, \"UP\", ONE\n"};
}

void Fuzz(std::string_view input)
{
    [[maybe_unused]] static const bool isSetUp = [] {
        Testing::WriteFile("other", "#define ONE 1\n");
        ErrorLog.SetEnabled(false); // The parser then goes on behind an error.
        return true;
    }();
    cInfAnalyzer::FromText(input, "fuzz.inf", {.m_SkippedSections = {"Skipped"}}).ToText();
}
