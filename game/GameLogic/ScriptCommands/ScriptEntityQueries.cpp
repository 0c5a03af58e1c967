#include "game/GameLogic/ScriptCommands/ScriptEntityQueries.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float DEGREES_PER_RADIAN = 57.29577951308232F;
constexpr float NO_SPEED = -1;

CString StringIDOf(const cEntity* entity)
{
    return entity ? entity->GetStringID() : CString();
}

/// The entity's own x axis in the world, or its first ship's for a group; zero when there is none to read.
tVec3<float> HeadingAxis(const cSpaceEntity& entity)
{
    const cSpaceEntity* carrier = &entity;
    if (const auto* group = KindCast<cGroup>(&entity))
        carrier = group->GetFirstShip();
    const cModel* model = carrier ? carrier->GetModel() : nullptr;
    return model ? model->GetWorldMatrix().Row(0) : tVec3<float>();
}

/// An angle in degrees whose cosine rounding may have carried just past 1.
float AngleOf(float cosine)
{
    return Acos(std::clamp(cosine, -1.0F, 1.0F)) * DEGREES_PER_RADIAN;
}

} // namespace

float cScriptGetPitchEntity::PitchOf(const tVec3<float>& axis)
{
    const float horizontalSq = axis.x * axis.x + axis.y * axis.y;
    if (horizontalSq == 0)
        return 0;
    const tVec3<float> direction = axis / axis.Length();
    const float horizontal = std::sqrt(horizontalSq);
    const tVec3<float> level(axis.x / horizontal, axis.y / horizontal, 0);
    const float pitch = AngleOf(level.x * direction.x + level.y * direction.y);
    return direction.z < 0 ? -pitch : pitch;
}

namespace
{
float Heading(const tVec3<float>& axis)
{
    const float horizontalSq = axis.x * axis.x + axis.y * axis.y;
    if (horizontalSq == 0)
        return 0;
    const float horizontal = std::sqrt(horizontalSq);
    const float heading = AngleOf(axis.x / horizontal);
    return axis.y / horizontal < 0 ? -heading : heading;
}

/// The axis of the entity of that name, or null after the log line.
std::optional<tVec3<float>> FindHeadingAxis(const CString& name, const char* source)
{
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    if (!entity)
    {
        LogEntityNotFound(name, source);
        return std::nullopt;
    }
    return HeadingAxis(*entity);
}

float ShipSpeedOfGroup(const cGroup& group, bool maximum)
{
    if (!maximum)
        return group.GetSpeed();
    const cShip* first = group.GetFirstShip();
    return first && first->m_NoAccelerationMode ? group.GetMaxSpeed() : NO_SPEED;
}
} // namespace

tVec3<float> EntityAnswers::CollisionPosition(const CString& asteroidName, const CString& planetName)
{
    const cSpaceEntity* asteroid = FindNamed<cSpaceEntity>(asteroidName);
    const cPlanet* planet = asteroid ? FindNamed<cPlanet>(planetName) : nullptr;
    if (!asteroid)
        ScriptLog.Write("Asteroida Not Found: \"%s\" %s", asteroidName, "Script/ScriptGetCollisionPos");
    else if (!planet)
        ScriptLog.Write("Planet Not Found: \"%s\" %s", planetName, "Script/ScriptGetCollisionPos");
    else if (asteroid->GetSolarSystemID() != planet->GetSolarSystemID())
        ScriptRunLog.Write("Planet es Asteroida nem egy rendszerben!: \"%s\" \"%s\" %s", planetName, asteroidName,
                           "Script/ScriptGetCollisionPos");
    else
    {
        const tVec3<float> from = asteroid->GetPosition();
        const tVec3<float> offset = planet->GetPosition() - from;
        const float length = offset.Length();
        const tVec3<float> direction = length == 0 ? tVec3<float>() : offset / length;
        return from + direction * (length - planet->GetRadius());
    }
    return {};
}

float EntityAnswers::HitPoints(const CString& name)
{
    const cSpaceEntity* entity = FindLiveNamed<cGroup>(name);
    if (!entity)
        entity = FindLiveNamed<cSpaceEntity>(name);
    return entity ? entity->GetHP() : 0.0F;
}

float EntityAnswers::HitPointsPercent(const CString& name)
{
    const cSpaceEntity* entity = FindLiveNamed<cGroup>(name);
    if (!entity)
        entity = FindNamed<cSpaceEntity>(name);
    return entity ? entity->GetHPPercent() : 0.0F;
}

CString EntityAnswers::DeployedTo(const CString& name)
{
    const cGroup* group = FindNamed<cGroup>(name);
    if (!group)
        LogEntityNotFound(name, "Script/ScriptGetDeployedTo");
    return group ? StringIDOf(group->GetDeployedTarget()) : CString();
}

CString EntityAnswers::EntityName(const CString& name)
{
    const cEntity* entity = FindNamedIn<cGroup, cHero, cSolarSystem, cSpaceEntity, cInvention, cEmpire>(name);
    return cLanguageServer::Get().Translate(entity ? entity->GetName().View() : std::string_view());
}

CString EntityAnswers::EntityOwner(const CString& name)
{
    const auto* entity = KindCast<cOwnedEntity>(FindNamedIn<cGroup, cHero, cSpaceEntity>(name));
    if (!entity)
        ScriptLog.Write("Entity Not Found \"%s\" in Command %s", name, "Script/ScriptGetEntityOwner");
    return entity ? StringIDOf(entity->GetOwner()) : CString();
}

CString EntityAnswers::EntitySystem(const CString& name)
{
    const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name);
    if (!entity)
        LogEntityNotFound(name, "Script/ScriptGetEntitySystem");
    return entity ? StringIDOf(entity->GetSolarSystem()) : CString();
}

CString EntityAnswers::EntityType(const CString& name)
{
    const cSpaceEntity* typed = nullptr;
    if (const cGroup* group = FindNamed<cGroup>(name))
        typed = group->GetFirstShip();
    if (!typed)
        typed = FindNamed<cSpaceEntity>(name);
    if (!typed)
        LogEntityNotFound(name, "Script/ScriptGetEntityType");
    const cBaseEntity* base = typed ? typed->GetBase() : nullptr;
    if (base && base->GetTypeName().IsEmpty())
        ScriptLog.Write("The type %s of \"%s\" has no TypeName, so GETENTITYTYPE gives \"\"",
                        cFileName(base->GetName()).GetName(), name);
    return CString(StringToLower(base ? base->GetTypeName().Str() : std::string()));
}

CString EntityAnswers::LastAttacker(const CString& name)
{
    const cGroup* group = FindNamed<cGroup>(name);
    return group ? StringIDOf(group->GetLastAttackingEmpire()) : CString();
}

float EntityAnswers::Pitch(const CString& name)
{
    const std::optional<tVec3<float>> axis = FindHeadingAxis(name, "Script/ScriptGetPitchEntity");
    return axis ? cScriptGetPitchEntity::PitchOf(*axis) : 0.0F;
}

tVec3<float> EntityAnswers::Position(const CString& given)
{
    const CString name = StringToLower(given.Str());
    if (name == "camera")
    {
        const cCameraEntity* camera = ScriptCamera();
        return camera ? camera->m_Pos : tVec3<float>();
    }
    if (const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name))
        return entity->GetPosition();
    ScriptLog.Write("Entity \"%s\" Not Found: %s", name, "Script/ScriptGetPos");
    return {};
}

float EntityAnswers::NegatedHeading(const CString& name)
{
    const std::optional<tVec3<float>> axis = FindHeadingAxis(name, "Script/ScriptGetRotEntity");
    return axis ? cScriptGetRotEntity::AnswerOf(*axis) : 0.0F;
}

float cScriptGetRotEntity::AnswerOf(const tVec3<float>& axis)
{
    // Negated so that 0 stays 0 rather than turning into a negative zero.
    const float heading = Heading(axis);
    return heading == 0 ? 0.0F : -heading;
}

float EntityAnswers::ShipSpeed(const CString& name, bool maximum)
{
    if (const cGroup* group = FindNamed<cGroup>(name))
        return ShipSpeedOfGroup(*group, maximum);
    if (const cSpaceEntity* entity = FindNamed<cSpaceEntity>(name))
        return entity->m_MoveSpeedOverloaded ? entity->m_MoveSpeed : NO_SPEED;
    LogEntityNotFound(name, "Script/ScriptGetShipSpeed");
    return NO_SPEED;
}

float EntityAnswers::SquadNumber(const CString& name)
{
    const CString empire = StringToLower(name.Str());
    int count = 0;
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.IsActiveForScript() && group.GetOwner() && group.GetOwner()->GetStringID() == empire)
            ++count;
    return static_cast<float>(count);
}

float EntityAnswers::TraderCash(const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    if (!empire)
        LogEntityNotFound(name, "Script/ScriptGetTraderCashInMission");
    return empire ? empire->m_TradersIncome : 0.0F;
}
