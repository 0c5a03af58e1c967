#include "bench/Support/Figure.h"
#include "tests/COMMON/System/Support/SampleParameters.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"

namespace
{
constexpr int SHIPS_IN_16_MB = 37'500;
} // namespace

FIGURE(Kilnpress, "Kilnpress on one 16 MB file, against gzip -6: time ratio", AtMost(1))
{
    Testing::MakeShipDefinitions(SHIPS_IN_16_MB).SaveAs("ships.inf");
    return TimeRatio([] { Testing::RunOrThrow(Testing::DistDirectory() / "Kilnpress"); },
                     [] { Testing::RunOrThrow("gzip -6 -c ships.inf > ships.gz"); }, 5);
}
