#include "COMMON/Nomfc/CString.h"
#include "fuzz/Support/Fuzzer.h"

std::vector<std::string> MakeSeeds()
{
    return {"%*d %-10.3s %+.2f %#lx %c 100%%", "%05.*u %s %g %I64d %n"};
}

void Fuzz(std::string_view input)
{
    CStringFormat(input, 7, -12, "text", 1.5, ~uint64_t{0}, 'c', -1e300);
}
