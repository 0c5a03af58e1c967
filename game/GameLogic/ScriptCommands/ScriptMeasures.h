#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Counts and distances for a mission's conditions, in world units. They answer in the function form.
//
//     <if condition='DISTANCE("Wing1", "Terra") &lt; 500'> ... </if>

namespace MeasureAnswers
{
float CountType(const CString& empireName, const CString& typeName);
} // namespace MeasureAnswers

/// COUNTTYPE (empire, type): how many of the empire's groups lead with a ship of the type, by its type name in any
/// case; a group counts by its first ship alone. The type "wreckage" counts every wreck of the world instead. The
/// run log gets what was wanted and the count.
using cScriptCountType = tScriptAnswer<"COUNTTYPE", MeasureAnswers::CountType>;

/// DISTANCE (first, second): between two objects in space of one solar system, less the size of each that is a
/// planet or a group, so overlapping bodies give less than 0. Either name may be "camera", the game camera's point,
/// from which no size is taken. Objects in two solar systems, or a name that finds nothing, give the largest float;
/// each such name is logged. The statement evaluates "entityid" and "targetentityid" and measures nothing.
class cScriptDistance : public tScriptQuery<cScriptDistance, float, CString, CString>
{
public:
    static constexpr auto NAME = "DISTANCE";
    static constexpr auto UNIT = "Script/ScriptDistance";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "targetentityid"};
    using tScriptQuery::tScriptQuery;

    static float Run(const cValues& values);
};

/// DISTANCEPOS (source, target): between two points. The statement evaluates "source" and "target" only.
class cScriptDistancePos : public tScriptQuery<cScriptDistancePos, float, tVec3<float>, tVec3<float>>
{
public:
    static constexpr auto NAME = "DISTANCEPOS";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"source", "target"};
    using tScriptQuery::tScriptQuery;

    static float Run(const cValues& values);
};
