#include "bench/Support/Figure.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"

using namespace Sample;

namespace
{
constexpr int FEW = 300;
constexpr int MANY = 3'000;
constexpr int RUNS = 15;

/// Builds the state of a game of that many products and compares it with another machine's, on which one product
/// has moved.
double SecondsToBuildAndCompare(int population)
{
    cProductHolder::Destroy();
    RegisterClasses();
    std::vector<tProductPtr<cTug>> tugs;
    for (int i = 0; i < population; ++i)
    {
        tugs.push_back(Launch<cTug>());
        tugs.back()->Fill();
        tugs.back()->m_Fuel = static_cast<float>(i);
    }
    tugs[population / 2]->m_Position.x += 1;
    const std::vector<std::byte> other = cDesyncState::Build();
    tugs[population / 2]->m_Position.x -= 1;

    const double seconds = BestSeconds(
        [&] {
            CString report;
            const std::vector<std::byte> mine = cDesyncState::Build();
            benchmark::DoNotOptimize(cDesyncState::Compare(mine, other, report));
        },
        RUNS);
    tugs.clear();
    return seconds;
}
} // namespace

FIGURE(DesyncStateScales, "Writing and comparing the desync state of 3,000 products and of 300: time ratio", AtMost(12))
{
    return SecondsToBuildAndCompare(MANY) / SecondsToBuildAndCompare(FEW);
}
