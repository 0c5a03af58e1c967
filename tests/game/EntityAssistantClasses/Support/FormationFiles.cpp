#include "tests/game/EntityAssistantClasses/Support/FormationFiles.h"

#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"

namespace Testing
{
namespace
{
std::string Formation(const std::string& key, int mode)
{
    std::string text = "[" + key + "]\n{\n    [Name] { english = \"" + key +
                       "\" }\n    [AIMode] { Mode = " + std::to_string(mode) + "\n GuardDistance = 1000 }\n";
    for (int place = 0; place < cFormationTable::MIN_POSITIONS; ++place)
        text += "    Place = 0, " + std::to_string(place * 100) + ", 0\n";
    return text + "}\n";
}
} // namespace

const std::string FORMATIONS = Formation("Cluster", 3) + Formation("Line", 1) + Formation("Wedge", 2);

void WriteFormations()
{
    WriteFile(cFormationTable::FILE_NAME, FORMATIONS);
    cGameParameters::Get().ShipFormationMultipliers = tParameterList<float>({1, 1, 1, 1, 1});
}
} // namespace Testing
