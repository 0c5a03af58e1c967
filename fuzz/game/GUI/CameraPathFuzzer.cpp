#include "fuzz/Support/Fuzzer.h"
#include "game/GUI/Start/CameraAnimator.h"

#include <algorithm>

std::vector<std::string> MakeSeeds()
{
    return {"RelativeTo=World, ActTime=0.000000, Pos=1000,0,500 Target=0,0,0\r\n"
            "RelativeTo=Corvette_3, ActTime=2.500000, Pos=-10.5,1e3,500 Target=1,2,3\r\n",
            "ActTime=1.0, Pos=1,2,3 Target=4,5,6\n\nRelativeTo=World, ActTime=x, Pos=1,2 Target=\n"};
}

/// The input is a camera path file: one key a line, read as the player reads it.
void Fuzz(std::string_view input)
{
    for (size_t end = 0; !input.empty(); input.remove_prefix(std::min(end + 1, input.size())))
    {
        end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        (void)cCameraKey::Parse(line);
    }
}
