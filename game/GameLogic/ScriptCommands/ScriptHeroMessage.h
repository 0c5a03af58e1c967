#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

/// HEROMESSAGE: queues an advisor message with a hero attached, which a hero offer's buttons take on or send away.
/// The statement form can name the empire that the message is for, and then queues it on that player's machine only;
/// it never offers a hero of an empire without forces of its own.
///
///     <command name="HEROMESSAGE" messageid="'ING_12'" heroid="'Tarvo'" empireid="'Empire1'"/>
class cScriptHeroMessage : public cScriptCommand
{
public:
    static constexpr auto NAME = "HEROMESSAGE";

    explicit cScriptHeroMessage(CScriptFunctions& registry);

    /// The identifier, the hero and nine texts; the eleventh argument is read by nothing, and text 9 stays empty.
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

namespace MessageAnswers
{
bool IsMessageInBuffer(const CString& identifier);
} // namespace MessageAnswers

/// ISMESSAGEINPUFFER(id): whether an advisor message of that identifier waits or is shown; in a network game, until
/// every player has dealt with it. Function form only.
using cScriptIsMessageInPuffer = tScriptAnswer<"ISMESSAGEINPUFFER", MessageAnswers::IsMessageInBuffer>;
