#include "COMMON/Math/TextForms.h"

#include "fuzz/Support/Fuzzer.h"

std::vector<std::string> MakeSeeds()
{
    return {"0,0,1,180", "1.5e1, 2x,-0.125,abc", "300,-1,128,255,7"};
}

void Fuzz(std::string_view input)
{
    const CString text(input);
    WriteVec2(ReadVec2(text));
    WriteVec3(ReadVec3(text));
    WriteQuat(ReadQuat(text));
    WriteArgb(ReadArgb(text));
}
