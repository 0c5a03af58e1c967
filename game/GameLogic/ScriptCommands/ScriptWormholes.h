#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

class cJumpNode;

// What a script changes of the jump nodes: which of its three travel times a node and its far end use, and where a
// node leads.

/// SETWORMHOLEFAST, SETWORMHOLENORMAL and SETWORMHOLESLOW: a node, and the node it leads to, take their own travel
/// time of that class. A statement without "wormholeid" means every node of the level.
template <class Row> class tScriptSetWormholeSpeed : public cScriptCommand
{
public:
    static constexpr auto NAME = Row::NAME;
    explicit tScriptSetWormholeSpeed(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {eScriptType::None, eScriptType::String})
    {
    }
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

struct cWormholeFastRow
{
    static constexpr auto NAME = "SETWORMHOLEFAST";
    static float Of(const cJumpNode& node);
};
struct cWormholeNormalRow
{
    static constexpr auto NAME = "SETWORMHOLENORMAL";
    static float Of(const cJumpNode& node);
};
struct cWormholeSlowRow
{
    static constexpr auto NAME = "SETWORMHOLESLOW";
    static float Of(const cJumpNode& node);
};
using cScriptSetWormholeFast = tScriptSetWormholeSpeed<cWormholeFastRow>;
using cScriptSetWormholeNormal = tScriptSetWormholeSpeed<cWormholeNormalRow>;
using cScriptSetWormholeSlow = tScriptSetWormholeSpeed<cWormholeSlowRow>;

namespace WormholeActions
{
void SetWormholeTarget(eScriptForm, const CString& identifier, const CString& targetIdentifier);
} // namespace WormholeActions

/// SETWORMHOLETARGET: a node leads to another one, one way, or nowhere with an empty target. A name that no node has
/// is told in the script log.
using cScriptSetWormholeTarget =
    tScriptAction<"SETWORMHOLETARGET", WormholeActions::SetWormholeTarget, "wormholeid", "targetid">;
