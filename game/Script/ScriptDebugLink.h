#pragma once

#include "COMMON/Expression/ScriptDebugBlock.h"
#include "COMMON/Platform/Os/Links/LinkClient.h"
#include "COMMON/Platform/Os/Links/SharedMemory.h"

#include <unordered_map>

class cScriptNode;
class cScriptTree;

/// The game's end of the link to the script debugger; ScriptDebugBlock.h describes the messages. Each blocks the game
/// until it is answered. The debugger is looked for when a script starts, stops or meets a breakpoint, and on each tick
/// of the main script, which also forgets one that has been closed; without one, everything else here is one test of a
/// flag.
class cScriptDebugLink
{
public:
    /// Gives the handle by which the debugger may name the tree until it is removed.
    uint32_t AddTree(cScriptTree& tree);
    void RemoveTree(uint32_t handle) { m_Trees.erase(handle); }

    bool IsConnected() const { return m_Client.has_value(); }

    /// From then on the link never looks for the debugger: for a script that is read only to see whether it can be,
    /// which the debugger must neither be shown nor hold.
    void SwitchOff() { m_SwitchedOff = true; }

    /// Looks for the debugger unless it is connected. True if it is then.
    bool Connect();

    /// Sends the tree, and holds the game at its root.
    void ScriptStarted(cScriptTree& tree);

    /// Forgets a debugger that has been closed and looks for one; true if one that was not linked before is linked now.
    bool ConnectNew();

    /// Sends the tree of a script that started before the debugger came, as it stands, and lets the game go on.
    void ScriptJoined(const cScriptTree& tree);

    void ScriptStopped(const cScriptTree& tree);

    /// Also closes the link.
    void AllScriptsEnded();

    void NodeEnded(const cScriptTree& tree, const cScriptNode& node);

    // These hold the game until the debugger lets it go, and then take its edits.
    void BreakAtBreakpoint(cScriptTree& tree, const cScriptNode& node);
    void BreakAtError(cScriptTree& tree, const cScriptNode& node, bool withTimers);

    /// Sends timers and variables and takes changed breakpoints; for a script that was loaded.
    void SendVariablesToDebugger(cScriptTree& tree);

private:
    enum class eAssignments
    {
        Ignore,
        Run,
        RunAndLogErrors
    };

    bool FindDebugger();
    bool MapBlock();
    /// The script's root with its file as its text; false if the link has gone.
    bool SendScript(const cScriptTree& tree);
    void SendTreeToDebugger(const cScriptTree& tree, const cScriptNode& parent);
    void SendTimers(const cScriptTree& tree);
    void SendVariables(const cScriptTree& tree);
    void SendValue(const cScriptTree& tree, std::initializer_list<std::string_view> lines, bool isTimer);
    void Hold(const cScriptTree& tree, const cScriptNode& node);
    void PollEdits(cScriptTree& tree, eAssignments assignments);
    void TakeBreakpoint(const ScriptDebugBlock& answer);

    ScriptDebugBlock GetAnswer() const;
    bool Send(eScriptDebugMessage message);
    bool Send(eScriptDebugMessage message, const ScriptDebugBlock& block);

    std::optional<Os::cLinkClient> m_Client;
    std::unique_ptr<Os::cSharedMemory> m_Memory; ///< Mapped whenever there is a client.
    std::unordered_map<uint32_t, cScriptTree*> m_Trees;
    uint32_t m_LastHandle = 0;
    bool m_SwitchedOff = false;
};
