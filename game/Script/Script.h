#pragma once

#include "COMMON/Expression/ScriptElements.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Root.h"
#include "game/Script/ScriptFunctions.h"
#include "game/Script/ScriptHost.h"

class cScriptFile;
class cScriptTree;
struct cScriptElement;

/// One mission script: the level's, a sub-script that some script started, or a computer group's. Once started it
/// walks its nodes every second of game time. docs/formats/scripts.md describes the language.
///
/// Its own commands may stop, restart or destroy it; no further node of it runs then. cScriptArchive saves and loads
/// it, and cScriptView shows it.
class CScript : public cRoot
{
    DECLARE_KIND(CScript, cRoot);

    /// Gives the StringID of the unit that a script belongs to.
    using cUnit = std::function<CString()>;

    explicit CScript(cScriptHost& host);
    ~CScript() override;

    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    /// Starts a script file. A recorded name stands in for the file's from then on. A missing file is logged, and a
    /// damaged one is logged and starts without nodes. A script that is running goes on unchanged.
    void RunScript(const CString& name, const CString& recordedName = {});
    /// The same for a file already found, which its name stands for in messages.
    void RunFile(const cScriptFile& file, const CString& name, const CString& recordedName);

    /// The same from XML text. Only the main script loses its variables and timers when it starts. Messages name
    /// the text as the text's name has it, the name where it is empty.
    void Start(std::string_view text, const CString& name, const CString& textName = {});

    /// Starts the script's file anew but for its top-level initvariables, and keeps variables and timers.
    void Reload();

    /// Ends the script and its sub-scripts, and forgets its unit.
    void Stop();

    /// The tick, which the game's timer server calls.
    void Refresh();

    // For the game to call on the main script. The handlers of all scripts run at once; until the main script's first
    // tick nothing does.
    void OnDeath(CString groupID) { Report(eScriptElement::OnDeath, groupID); }
    void OnJumpToSignaller(CString groupID) { Report(eScriptElement::OnJumpToSignaller, groupID); }
    void OnJumpStart(CString groupID) { Report(eScriptElement::OnJumpStart, groupID); }
    void OnJumpEnd(CString groupID) { Report(eScriptElement::OnJumpEnd, groupID); }
    void OnDestinationReached(CString entityID) { Report(eScriptElement::OnDestinationReached, entityID); }
    void OnProductionFinished(CString groupID) { Report(eScriptElement::OnProductionFinished, groupID); }

    /// What initunitscript puts into $SELF.
    void SetUnit(cUnit unit) { m_Unit = std::move(unit); }
    CString GetUnitID() const { return m_Unit ? m_Unit() : CString(); }

    bool IsRunning() const { return m_IsRunning; }

    /// It waits for a called script, or has stopped.
    bool IsPaused() const { return m_IsPaused; }

    /// It was started by a callscript.
    bool DoesCallerWait() const { return m_CallerWaits; }

    /// The script that started this one; null if there is none, or no longer.
    CScript* GetCaller() const;

    /// In the order in which they were started. Only the main script has any.
    std::span<const std::unique_ptr<CScript>> GetSubScripts() const { return m_SubScripts; }

    const cFileName& GetFileName() const { return m_FileName; }
    const CString& GetStatusText() const { return m_StatusText; }
    CScriptFunctions& GetRegistry() const { return *m_Registry; }
    cScriptEvaluator& GetEvaluator() const { return m_Registry->GetEvaluator(); }
    const cScriptTree& GetTree() const { return *m_Tree; }
    cScriptHost& GetHost() const { return m_Host; }

    // What the statements do to their script.
    void Pause() { m_IsPaused = true; }
    void Return();

    /// Hands the new script to the main script. A missing file is shown to the player, and gives false.
    bool StartSubScript(const CString& name, bool callerWaits);

    /// Whether the file is this script's own or that of a script that started it, however far back.
    bool IsFileOfItsOwn(const CString& name) const;

    /// Set on the main script when the player breaks off a scripted sequence, until an onabortanim takes it.
    bool m_AbortAnimationRequested = false;

    /// The number of the last page that the on-screen view had when it was last drawn.
    int m_ViewLimit = 1;

private:
    friend class cScriptArchive;

    std::optional<cScriptElement> ReadScriptFile(const cScriptFile& file, const CString& name) const;
    void StartParsed(const std::optional<cScriptElement>& root, const CString& name, const CString& recordedName);
    void Launch(const std::optional<cScriptElement>& root, const CString& name);
    void ReplaceTree();
    void Halt();
    void DeleteSubScripts();
    void ShowToLateDebugger();
    void FollowStepCounter();
    void CollectSubScripts();
    void Report(eScriptElement event, const CString& stringID);

    cScriptHost& m_Host;
    std::shared_ptr<CScriptFunctions> m_Registry;
    std::shared_ptr<cScriptTree> m_Tree; ///< Never null.
    std::weak_ptr<cScriptTree> m_Caller;
    std::vector<std::unique_ptr<CScript>> m_SubScripts;
    cFileName m_FileName;
    cUnit m_Unit;
    CString m_StatusText;
    int m_StepSnapshot = 0;
    bool m_IsMain = false; ///< As of its last start: the host may have let go of it by the time that it is destroyed.
    bool m_IsRunning = false;
    bool m_IsPaused = false;
    bool m_CallerWaits = false;
    bool m_IsInTick = false;
    bool m_AreEventsArmed = false;
};
