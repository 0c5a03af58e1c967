#include "bench/Support/Figure.h"
#include "tests/COMMON/System/Support/SampleParameters.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"

namespace
{
constexpr int SHIPS_IN_16_MB = 37'500;

void Run(const std::string& command)
{
    const Testing::cCommandResult result = Testing::RunCommand(command);
    if (result.m_Status != 0)
        throw std::runtime_error(result.m_Output);
}
} // namespace

FIGURE(Kilnpress, "Kilnpress on one 16 MB file, against gzip -6: time ratio", AtMost(1))
{
    Testing::MakeShipDefinitions(SHIPS_IN_16_MB).SaveAs("ships.inf");
    return TimeRatio([] { Run(Testing::DistDirectory() / "Kilnpress"); },
                     [] { Run("gzip -6 -c ships.inf > ships.gz"); }, 5);
}
