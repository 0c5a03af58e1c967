#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What mission scripts ask about entities named by their identifiers. Function forms only; a missing entity gives the
// default that each names.

namespace EntityAnswers
{
tVec3<float> CollisionPosition(const CString& asteroid, const CString& planet);
float HitPoints(const CString& name);
float HitPointsPercent(const CString& name);
CString DeployedTo(const CString& group);
CString EntityName(const CString& name);
CString EntityOwner(const CString& name);
CString EntitySystem(const CString& name);
CString EntityType(const CString& name);
CString LastAttacker(const CString& group);
float Pitch(const CString& name);
tVec3<float> Position(const CString& name);
float NegatedHeading(const CString& name);
float ShipSpeed(const CString& name, bool maximum);
float SquadNumber(const CString& empire);
float TraderCash(const CString& empire);
} // namespace EntityAnswers

/// GETCOLLISIONPOS(asteroid, planet): where an asteroid flying straight at the planet's centre meets its sphere; (0, 0,
/// 0) when either is missing or they are in different systems.
using cScriptGetCollisionPos = tScriptAnswer<"GETCOLLISIONPOS", EntityAnswers::CollisionPosition>;
/// GETCURRENTHP(name): the hit points of a living group, else of a living space entity; 0 for none.
using cScriptGetCurrentHP = tScriptAnswer<"GETCURRENTHP", EntityAnswers::HitPoints>;
/// GETCURRENTHPPERCENT(name): the same in per cent; a group's missing ships count as 0 %.
using cScriptGetCurrentHPPercent = tScriptAnswer<"GETCURRENTHPPERCENT", EntityAnswers::HitPointsPercent>;
/// GETDEPLOYEDTO(group): what a deployed mine base lies at; empty for nothing. Its name is set in mixed case and
/// registered in capitals.
using cScriptGetDeployedTo = tScriptAnswer<"GetDeployedTo", EntityAnswers::DeployedTo>;
/// GETENTITYNAME(name): the translated display name of a group, hero, solar system, space entity, invention or empire,
/// tried in that order.
using cScriptGetEntityName = tScriptAnswer<"GETENTITYNAME", EntityAnswers::EntityName>;
/// GETENTITYOWNER(name): the identifier of the empire that owns a group, hero or space entity; empty for none.
using cScriptGetEntityOwner = tScriptAnswer<"GETENTITYOWNER", EntityAnswers::EntityOwner>;
/// GETENTITYSYSTEM(name): the identifier of a space entity's solar system.
using cScriptGetEntitySystem = tScriptAnswer<"GETENTITYSYSTEM", EntityAnswers::EntitySystem>;
/// GETENTITYTYPE(name): the type name, in lower case, of a group's first ship or of a space entity.
using cScriptGetEntityType = tScriptAnswer<"GETENTITYTYPE", EntityAnswers::EntityType>;
/// GETLASTKILLERENTITY(group): the identifier of the empire whose attack last hurt the group; empty for none.
using cScriptGetLastKillerEntity = tScriptAnswer<"GETLASTKILLERENTITY", EntityAnswers::LastAttacker>;
/// GETPOS(name): the position of a space entity, or with "camera" of the shown system's camera.
using cScriptGetPos = tScriptAnswer<"GETPOS", EntityAnswers::Position>;
/// GETSHIPSPEED(name, maximum): a group's speed, or with maximum its top speed where it flies without acceleration; a
/// space entity's scripted speed; -1 for none of these.
using cScriptGetShipSpeed = tScriptAnswer<"GETSHIPSPEED", EntityAnswers::ShipSpeed>;
/// GETSQUADNUMBER(empire): how many active groups the empire has.
using cScriptGetSquadNumber = tScriptAnswer<"GETSQUADNUMBER", EntityAnswers::SquadNumber>;
/// GETTRADERCASHINMISSION(empire): the money its traders have earned.
using cScriptGetTraderCashInMission = tScriptAnswer<"GETTRADERCASHINMISSION", EntityAnswers::TraderCash>;

/// GETPITCHENTITY(name): the angle in degrees at which the entity's x axis, or its first ship's, climbs above the
/// horizontal plane; 0 for a vertical axis and a group without ships.
class cScriptGetPitchEntity : public tScriptAnswer<"GETPITCHENTITY", EntityAnswers::Pitch>
{
public:
    using tScriptAnswer::tScriptAnswer;

    /// The pitch of an axis in degrees; 0 for one without a horizontal part.
    static float PitchOf(const tVec3<float>& axis);
};

/// GETROTENTITY(name): the negated heading in degrees of the entity's x axis in the horizontal plane, or its first
/// ship's: 0 along +X, -90 along +Y.
class cScriptGetRotEntity : public tScriptAnswer<"GETROTENTITY", EntityAnswers::NegatedHeading>
{
public:
    using tScriptAnswer::tScriptAnswer;

    /// The answer for an axis: its negated heading in degrees; 0 for one without a horizontal part.
    static float AnswerOf(const tVec3<float>& axis);
};
