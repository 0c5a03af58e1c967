#pragma once

#include "COMMON/Platform/Os/Clock.h"
#include "game/Script/Script.h"

#include <set>
#include <string>

/// A game for scripts to run in, with a main script and a clock that moves only when told to. Its commands are, each
/// in both forms:
///
///     SET(variable, value)     LOG(text)                       STR(number)
///     STARTTIMER(timerid, maxvalue)    STOPTIMER(timerid)      GETTIMER(timerid)    GETTIMERREMAINING(timerid)
///     CREATEENTITY(entityid)   adds a squad
///     DESTRUCT(entityid)       reports the death of that name
///     REPORT(text) → bool      writes the text to ScriptLog, as a command tells of an object that it cannot find
///     ADDMONEY(empireid, value)    does nothing
///     RESTARTLEVEL()           replaces the main script by an idle one
class cTestWorld : public cScriptHost
{
public:
    cTestWorld();
    ~cTestWorld() override;

    /// Writes main.scp with these elements under its root, and starts it as the main script.
    void Run(const std::string& elements);

    /// Lets seconds of game time pass on the real timer server. Returns, and forgets, the texts that LOG has been
    /// given, with a blank between them. Ticks are parted by a '|'.
    std::string Tick(int count = 1);
    std::string TakeLog() { return std::exchange(m_Log, {}); }

    /// The text of a variable of the main script; "undefined" if there is none.
    std::string Variable(std::string_view name) const;

    CScript& Main() const { return *m_MainScript; }
    void Restart();

    /// Adds an object, for the caller to fill in further.
    cSelectCandidate& Add(eSelectKind kind, const CString& stringID);

    CScript* MainScript() override { return m_MainScript.get(); }
    bool GroupExists(const CString& name) override;
    std::unique_ptr<cSelectCursor> Select(eSelectKind kind) override;
    bool IsKeyDown(uint8_t code) override { return m_KeysDown.contains(code); }
    void ClearKeyStates() override { m_KeysDown.clear(); }
    void ShowSystemMessage(const CString& text) override { m_Messages.push_back(text.Str()); }
    bool BreakOnErrorToDebugger() override { return m_BreaksOnError; }
    int& StepCounter() override { return m_StepCounter; }

    std::set<uint8_t> m_KeysDown;
    std::vector<std::string> m_Messages;
    bool m_BreaksOnError = false;
    int m_StepCounter = 0;

private:
    static cScriptCommandList MakeCommands(cTestWorld& world);

    cManualClock m_Clock;
    std::map<eSelectKind, std::vector<cSelectCandidate>> m_Objects;
    std::string m_Log;
    std::unique_ptr<CScript> m_MainScript;
};
