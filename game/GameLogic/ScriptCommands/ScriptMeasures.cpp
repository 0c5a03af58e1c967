#include "game/GameLogic/ScriptCommands/ScriptMeasures.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptFindings.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/TypeNames.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <set>

namespace
{
constexpr float UNMEASURED = std::numeric_limits<float>::max();
constexpr auto WRECKAGE = "wreckage";
constexpr auto CAMERA = "camera";

/// One end of a measure: a point, in a solar system unless it is the camera, and a size to take off.
struct cMeasureEnd
{
    tVec3<float> m_Point;
    std::optional<int> m_SolarSystemID; ///< None for the camera.
    float m_Size = 0;
};

tVec3<float> CameraPoint()
{
    const cCameraEntity* camera = ScriptCamera();
    return camera ? camera->m_Pos : tVec3<float>{};
}

/// The camera, or the object of the name; none, and a log line, for a name that finds nothing.
std::optional<cMeasureEnd> EndOf(const CString& identifier)
{
    const CString name = StringToLower(identifier);
    if (name == CAMERA)
        return cMeasureEnd{CameraPoint(), std::nullopt, 0};
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    if (!entity)
    {
        LogEntityNotFound(name, cScriptDistance::UNIT);
        return std::nullopt;
    }
    const bool sized = KindCast<cPlanet>(entity) || KindCast<cGroup>(entity);
    return cMeasureEnd{entity->GetPosition(), entity->GetSolarSystemID(), sized ? entity->GetRadius() : 0};
}

/// A name that no type has is most likely misspelt, and would count nothing for good without a word. The types are read
/// once for each program directory.
void TellOfUnknownType(const CString& type)
{
    // With the log off, reading every type file would be work for nobody.
    if (!ScriptLog.IsEnabled())
        return;
    static std::filesystem::path readFrom;
    static std::set<CString> known;
    const std::filesystem::path folder = Os::ResolvePath((Os::ProgramDirectory() / TYPE_FOLDER).string());
    if (folder != readFrom)
    {
        known = ReadTypeNames(folder);
        readFrom = folder;
    }
    if (!known.contains(type))
        ScriptLog.WriteLine(ScriptFindings::NoSuchTypeName(type));
}

bool LeadsWithType(const cGroup& group, const CString& type)
{
    const cShip* first = group.GetFirstShip();
    const cBaseEntity* base = first ? first->GetBase() : nullptr;
    if (base && base->GetTypeName().IsEmpty())
        ScriptLog.Write("The type %s has no TypeName, so COUNTTYPE counts no group of it",
                        cFileName(base->GetName()).GetName());
    return base && StringToLower(base->GetTypeName()) == type;
}
} // namespace

float MeasureAnswers::CountType(const CString& empireName, const CString& typeName)
{
    const CString type = StringToLower(typeName);
    float count = 0;
    if (type == WRECKAGE)
    {
        for ([[maybe_unused]] const cWreckage& wreck : AllProducts<cWreckage>())
            ++count;
    }
    else
    {
        const cEmpire* empire = FindLiveNamed<cEmpire>(StringToLower(empireName));
        ScriptRunLog.Write("CountType Wanted Type %s", type);
        const cAIManager& ai = cAIManager::Get();
        for (int i = empire ? ai.GetEmpireGroupCount(*empire) - 1 : -1; i >= 0; --i)
            if (const cGroup* group = ai.GetEmpireGroup(*empire, i);
                group && group->IsActiveForScript() && LeadsWithType(*group, type))
                ++count;
    }
    ScriptRunLog.Write("CountType %s %f", type, count);
    if (count == 0 && type != WRECKAGE)
        TellOfUnknownType(type);
    return count;
}

float cScriptDistance::Run(const cValues& values)
{
    const std::optional<cMeasureEnd> first = EndOf(std::get<0>(values));
    const std::optional<cMeasureEnd> second = EndOf(std::get<1>(values));
    // A first name that finds nothing has no place to measure from.
    if (!first || !second)
        return UNMEASURED;
    const bool sameSystem =
        !first->m_SolarSystemID || !second->m_SolarSystemID || first->m_SolarSystemID == second->m_SolarSystemID;
    if (!sameSystem)
        return UNMEASURED;
    // From the camera no size is taken off the second; the first's is taken off in any case.
    float distance = (second->m_Point - first->m_Point).Length();
    if (first->m_SolarSystemID)
        distance -= second->m_Size;
    return distance - first->m_Size;
}

float cScriptDistancePos::Run(const cValues& values)
{
    return (std::get<1>(values) - std::get<0>(values)).Length();
}
