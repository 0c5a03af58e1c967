#pragma once

#include "game/Script/ScriptCommand.h"

// What mission scripts ask about entities named by their identifiers. Function forms only; a missing entity gives the
// default that each names.

/// GETCOLLISIONPOS(asteroid, planet): where an asteroid flying straight at the planet's centre meets its sphere; (0, 0,
/// 0) when either is missing or they are in different systems.
class cScriptGetCollisionPos : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETCOLLISIONPOS";
    explicit cScriptGetCollisionPos(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Vector, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETCURRENTHP(name): the hit points of a living group, else of a living space entity; 0 for none.
class cScriptGetCurrentHP : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETCURRENTHP";
    explicit cScriptGetCurrentHP(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETCURRENTHPPERCENT(name): the same in per cent; a group's missing ships count as 0 %.
class cScriptGetCurrentHPPercent : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETCURRENTHPPERCENT";
    explicit cScriptGetCurrentHPPercent(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETDEPLOYEDTO(group): what a deployed mine base lies at; empty for nothing. Its name is set in mixed case and
/// registered in capitals.
class cScriptGetDeployedTo : public cScriptCommand
{
public:
    static constexpr auto NAME = "GetDeployedTo";
    explicit cScriptGetDeployedTo(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETENTITYNAME(name): the translated display name of a group, hero, solar system, space entity, invention or empire,
/// tried in that order.
class cScriptGetEntityName : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETENTITYNAME";
    explicit cScriptGetEntityName(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETENTITYOWNER(name): the identifier of the empire that owns a group, hero or space entity; empty for none.
class cScriptGetEntityOwner : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETENTITYOWNER";
    explicit cScriptGetEntityOwner(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETENTITYSYSTEM(name): the identifier of a space entity's solar system.
class cScriptGetEntitySystem : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETENTITYSYSTEM";
    explicit cScriptGetEntitySystem(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETENTITYTYPE(name): the type name, in lower case, of a group's first ship or of a space entity.
class cScriptGetEntityType : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETENTITYTYPE";
    explicit cScriptGetEntityType(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETLASTKILLERENTITY(group): the identifier of the empire whose attack last hurt the group; empty for none.
class cScriptGetLastKillerEntity : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETLASTKILLERENTITY";
    explicit cScriptGetLastKillerEntity(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETPITCHENTITY(name): the angle in degrees at which the entity's x axis, or its first ship's, climbs above the
/// horizontal plane; 0 for a vertical axis and a group without ships.
class cScriptGetPitchEntity : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPITCHENTITY";
    explicit cScriptGetPitchEntity(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;

    /// The pitch of an axis in degrees; 0 for one without a horizontal part.
    static float PitchOf(const tVec3<float>& axis);
};

/// GETPOS(name): the position of a space entity, or with "camera" of the shown system's camera.
class cScriptGetPos : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPOS";
    explicit cScriptGetPos(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Vector, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETROTENTITY(name): the negated heading in degrees of the entity's x axis in the horizontal plane, or its first
/// ship's: 0 along +X, -90 along +Y.
class cScriptGetRotEntity : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETROTENTITY";
    explicit cScriptGetRotEntity(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;

    /// The answer for an axis: its negated heading in degrees; 0 for one without a horizontal part.
    static float AnswerOf(const tVec3<float>& axis);
};

/// GETSHIPSPEED(name, maximum): a group's speed, or with maximum its top speed where it flies without acceleration; a
/// space entity's scripted speed; -1 for none of these.
class cScriptGetShipSpeed : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSHIPSPEED";
    explicit cScriptGetShipSpeed(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String, Bool}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETSQUADNUMBER(empire): how many active groups the empire has.
class cScriptGetSquadNumber : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSQUADNUMBER";
    explicit cScriptGetSquadNumber(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETTRADERCASHINMISSION(empire): the money its traders have earned.
class cScriptGetTraderCashInMission : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETTRADERCASHINMISSION";
    explicit cScriptGetTraderCashInMission(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
