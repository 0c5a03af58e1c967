#pragma once

#include "game/Script/ScriptCommand.h"

// What mission scripts ask about planets and colonies. A colony is a planet that the empire owns, found by the
// identifier of its owner. Function forms only.

/// GETALLCOLONIES(empire): its colonies in every solar system.
class cScriptGetAllColonies : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETALLCOLONIES";
    explicit cScriptGetAllColonies(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETSYSTEMCOLONIES(empire, system): its colonies in that solar system.
class cScriptGetSystemColonies : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSYSTEMCOLONIES";
    explicit cScriptGetSystemColonies(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETPOPSYSTEM(empire, system): the people of those colonies.
class cScriptGetPopSystem : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPOPSYSTEM";
    explicit cScriptGetPopSystem(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETLARGESTCOLONY(empire, system): the most populous of those colonies, the last among equals.
class cScriptGetLargestColony : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETLARGESTCOLONY";
    explicit cScriptGetLargestColony(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {String, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETSMALLESTCOLONY(empire, system): the least populous, the last among equals.
class cScriptGetSmallestColony : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSMALLESTCOLONY";
    explicit cScriptGetSmallestColony(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {String, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETPOPPLANET(empire, planet): the planet's population, for its owner only.
class cScriptGetPopulation : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPOPPLANET";
    explicit cScriptGetPopulation(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETMORPLANET(empire, planet): the planet's morale, whoever owns it.
class cScriptGetMorPlanet : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETMORPLANET";
    explicit cScriptGetMorPlanet(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETDISEASETIME(planet): how long its disease lasts yet.
class cScriptGetDiseaseTime : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETDISEASETIME";
    explicit cScriptGetDiseaseTime(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETPLANETRADIUS(planet): its radius.
class cScriptGetPlanetRadius : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPLANETRADIUS";
    explicit cScriptGetPlanetRadius(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETPRODUCTIONCAPACITY(planet): its production capacity.
class cScriptGetProductionCapacity : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPRODUCTIONCAPACITY";
    explicit cScriptGetProductionCapacity(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETORECONTENT(asteroid): the ore a mineable asteroid holds yet.
class cScriptGetOreContent : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETORECONTENT";
    explicit cScriptGetOreContent(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETOREMINED(empire): the ore the empire has mined.
class cScriptGetOreMined : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETOREMINED";
    explicit cScriptGetOreMined(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
