#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Expression/Support/SampleCommands.h"

#include <algorithm>

std::vector<std::string> MakeSeeds()
{
    return {"%a = 1 + 2 * -3 / (4 - SUM(5.5, COUNT()));%b = -%a",
            "$a = \"x\" + STR(1);$a = $a + $a;RUN(\"%b = EVAL($a)\")",
            "!a = ([1,2,3] - TWICE([4,5,6])) * 2;@a = UNIT(3);@b = @a",
            "%a = 1;^a = NOT (%a + 1) >= 2 AND FLAG(\"a\" = \"A\") OR [1,2,3] = [1,2,3] OR TRUE"};
}

/// The input is statements with a ';' between them.
void Fuzz(std::string_view input)
{
    cSampleCommands commands;
    commands.m_Evaluator.GetBudget().AllowSteps(1'000'000);
    for (size_t end = 0; !input.empty(); input.remove_prefix(std::min(end + 1, input.size())))
    {
        end = std::min(input.find(';'), input.size());
        commands.m_Evaluator.Exec(input.substr(0, end));
    }
}
