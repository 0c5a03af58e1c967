#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/System/InfAnalyzer/InfBinaryReader.h"
#include "COMMON/System/InfAnalyzer/InfBinaryWriter.h"
#include "fuzz/Support/Fuzzer.h"
#include "tools/Paramscope/ParamParser.h"
#include "tools/Paramscope/ParamText.h"

#include <cstdlib>

std::vector<std::string> MakeSeeds()
{
    const std::string text =
        "a = \"x\", 2\r\n[ S ]\r\n{\r\n\tmax speed = 1.5e3, -2\r\n\t[T]\r\n\t{\r\n\t\td = \"p\"\r\n\t}\r\n}\r\n";
    cIASection parsed;
    cParamParser(ToParserLineEnds(text)).ParseAll(parsed);
    return {text, std::string(AsText(cInfBinaryWriter("fuzz").Write(parsed)))};
}

/// The input is a text to parse and also a binary file to open. Whatever can be saved must open, and save again, as
/// the same tree.
void Fuzz(std::string_view input)
{
    // As the explorer opens a binary file: refused, or read and shown as text, or refused as too long to show.
    try
    {
        cIASection stored;
        cInfBinaryReader(AsBytes(input), "fuzz.bin").ReadAsStored(stored);
        WriteParamText(stored);
    }
    catch (const std::exception&)
    {
    }

    cIASection parsed;
    cParamParser(ToParserLineEnds(input)).ParseAll(parsed);
    const std::vector<std::byte> file = cInfBinaryWriter("fuzz").Write(parsed);

    cIASection opened;
    cInfBinaryReader(file, "fuzz").ReadAsStored(opened);
    if (opened != parsed || ReadsBackDifferently(WriteParamText(opened), opened))
        std::abort();
}
