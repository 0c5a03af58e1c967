#pragma once

#include "game/Script/ScriptCommand.h"

// Tests of empires, of the game, of the interface and of texts. Function forms only.

/// ISATTACKEDBYSPY(empire): a spy has attacked the empire.
class cScriptIsAttackedBySpy : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISATTACKEDBYSPY";
    explicit cScriptIsAttackedBySpy(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISPLAYEREMPIRE(empire): a human player leads it.
class cScriptIsPlayerEmpire : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISPLAYEREMPIRE";
    explicit cScriptIsPlayerEmpire(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISREALEMPIRE(empire): a human or the computer leads it.
class cScriptIsRealEmpire : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISREALEMPIRE";
    explicit cScriptIsRealEmpire(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISRANDOMEMPIRE(empire): it holds no player's seat.
class cScriptIsRandomEmpire : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISRANDOMEMPIRE";
    explicit cScriptIsRandomEmpire(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISPRODUCTABLE(kind, empire): the empire may have one more active group of the kind: 1 ships, 2 spies, 3 special, 4
/// second special, 0 any of them.
class cScriptIsProductable : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISPRODUCTABLE";
    explicit cScriptIsProductable(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISMULTIPLAYER(): true, in every game.
class cScriptIsMultiPlayer : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISMULTIPLAYER";
    explicit cScriptIsMultiPlayer(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISSCREENACTIVE(name): the interface screen of that name, compared with case, is shown. This machine's own answer.
class cScriptIsScreenActive : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISSCREENACTIVE";
    explicit cScriptIsScreenActive(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISEQ(a, b): the texts are equal in any case.
class cScriptIsEQ : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISEQ";
    explicit cScriptIsEQ(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
