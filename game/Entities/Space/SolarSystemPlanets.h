#pragma once

#include <cstddef>
#include <vector>

class cPlanet;

/// The planets of each solar-system index of the running world, so that a ray asks the few planets of its own solar
/// system instead of walking every planet of the world. A planet stands in the list of its present index, -1 included,
/// from its construction to its end: it is filed again whenever its index changes and once a save has set it. The order
/// is that of filing, which nothing may rely on.
class cSolarSystemPlanets
{
public:
    /// Where a planet stands; the planet keeps it for the lists.
    struct cPlace
    {
        static constexpr int NOT_FILED = -1;

        int m_List = NOT_FILED; ///< The solar-system index + 1.
        size_t m_Slot = 0;
    };

    /// The planets whose solar-system index is this one.
    static const std::vector<cPlanet*>& Of(int solarSystemID);

    /// Into the list of the planet's present solar-system index, out of any other.
    static void File(cPlanet& planet);

    /// Out of its list, at the planet's end.
    static void Withdraw(cPlanet& planet);
};
