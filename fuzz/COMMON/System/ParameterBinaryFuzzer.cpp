#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/System/Support/SampleParameters.h"

#include <cstdlib>

std::vector<std::string> MakeSeeds()
{
    return {std::string(AsText(cInfAnalyzer().ToBinary())),
            std::string(AsText(Testing::MakeShipDefinitions(2).ToBinary()))};
}

void Fuzz(std::string_view input)
{
    const std::vector<std::byte> written = cInfAnalyzer::FromBinary(AsBytes(input), "fuzz.bin").ToBinary();
    if (cInfAnalyzer::FromBinary(written).ToBinary() != written)
        std::abort();
}
