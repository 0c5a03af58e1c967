#include "game/GameLogic/ScriptCommands/ScriptHeroMessage.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptMessageParameters.h"

namespace
{
constexpr const char* SOURCE = "Script\\ScriptHeroMessage";

/// The hero of that identifier, or null after the log line.
const cHero* FindHeroOrLog(const CString& name)
{
    const cHero* hero = FindNamed<cHero>(name);
    if (!hero)
        LogEntityNotFound(name, SOURCE);
    return hero;
}

/// A hero of an empire without forces of its own is never offered.
bool IsOffered(const cHero* hero)
{
    return hero && !(hero->GetOwner() && hero->GetOwner()->m_NoOwnForces);
}
} // namespace

cScriptHeroMessage::cScriptHeroMessage(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, cScriptMessageParameters::Signature())
{
}

bool cScriptHeroMessage::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    const cHero* hero = FindHeroOrLog(arguments[1].GetString());
    if (!hero)
        return true;
    std::vector<CString> texts(cScriptMessageParameters::TEXT_COUNT);
    for (size_t i = 0; i + 1 < texts.size() && i + 2 < arguments.size(); ++i)
        texts[i] = arguments[i + 2].GetString();
    cMessages::Get().AddForEntity(arguments[0].GetString(), hero, texts);
    return true;
}

void cScriptHeroMessage::Execute(const cScriptParameters& parameters)
{
    CString heroName;
    const cHero* hero = nullptr;
    const cScriptMessageParameters message =
        cScriptMessageParameters::Read(GetEvaluator(), parameters, [&](const CString& name, const CString& text) {
            if (name != "heroid")
                return;
            heroName = GetEvaluator().EvalString(text.View());
            hero = FindHeroOrLog(heroName);
        });
    if (message.NamesOtherEmpire())
    {
        ScriptRunLog.Write("HeroMessage %s Az adott Empire (%s) NEM a Player-e (%s) %s", message.m_MessageId,
                           *message.m_Empire, cScriptMessageParameters::OwnEmpireName(), SOURCE);
        // The player's machine queues the message; this one keeps its record for the scripts that ask.
        if (IsOffered(hero))
            cMessages::Get().AddShownElsewhere(message.m_MessageId);
        return;
    }
    message.WriteTrace("ScriptHeroMessage. ID: '" + message.m_MessageId + "'" +
                       CStringFormat(" HeroID: '%s'", heroName));
    if (IsOffered(hero))
        cMessages::Get().AddForEntity(message.m_MessageId, hero, message.m_Texts);
}

bool MessageAnswers::IsMessageInBuffer(const CString& identifier)
{
    return cMessages::Get().IsMessageInBuffer(identifier);
}
