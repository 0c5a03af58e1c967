#pragma once

#include "COMMON/Expression/ScriptErrorText.h"
#include "COMMON/System/LogFile.h"
#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptTree.h"

class cScriptEvaluator;
class cScriptHost;
class cSelectState;

/// Runs the nodes of one script for one tick or one event. A script's errors end up in its $ERRORTEXT, and none
/// reaches the caller. If the script is restarted or destroyed meanwhile, the walk ends before the next node.
class cScriptWalker
{
public:
    explicit cScriptWalker(std::shared_ptr<cScriptTree> tree);

    /// The walk of a tick: all live nodes from the root or the resume node, until an error or a pause.
    void RunTree();

    /// Runs the handlers of an event wherever they stand in the tree.
    void FireEvent(eScriptElement event, const CString& stringID);

private:
    /// Unwinds a walk whose tree has been abandoned.
    struct cScriptGone : std::exception
    {
    };

    /// While it exists, what the game writes to ScriptLog, a command that finds no object for instance, begins with
    /// the file and line of the node whose work it is. A line that the node has written before is held back.
    class cNodePlace final : public cLogPlace
    {
    public:
        cNodePlace(cScriptTree& tree, const cScriptNode& node);
        CString GetPlace() const override { return m_Tree.PlaceOf(m_Node); }
        bool Admits(const CString& line) override { return m_Tree.IsNewLine(m_Node, line); }

    private:
        cScriptTree& m_Tree; ///< Which keeps its nodes for as long as it lives.
        const cScriptNode& m_Node;
        cLogPlaceScope m_Scope;
    };

    // These do the node's work, and return whether the walk goes on to its children.
    bool VisitInTick(cScriptNode& node);
    bool VisitInHandler(cScriptNode& node);
    bool VisitBlock(cScriptNode& node);
    bool IsOpen(cScriptNode& node);

    void RunCommand(cScriptNode& node);
    bool RunSubScript(cScriptNode& node);
    void CallAndWait(cScriptNode& node);
    void WarnOfCall(const cScriptNode& node);
    bool RunSelect(cScriptNode& node);
    cSelectState ReadSelection(const cScriptNode& node);
    void InitUnit(cScriptNode& node);
    void PollHandler(cScriptNode& node);
    void WatchGroup(cScriptNode& node);
    void PollKey(cScriptNode& node);
    void PollAbortRequest(cScriptNode& node);

    void RunHandlerBody(cScriptNode& handler);
    void RunHandlerBlock(cScriptNode& block, cScriptNode*& current);
    bool TestConditions(cScriptNode& node);
    bool Holds(cScriptNode& condition);

    void SearchHandlers(cScriptNode& parent, eScriptElement event, const CString& stringID);
    bool TryHandler(cScriptNode& handler, const CString& stringID);
    bool IsDeathAwaited(const cScriptNode& handler, const CString& stringID);
    CString AwaitedGroup(const cScriptNode& handler);
    float EvalNumber(const cScriptNode& node);

    /// Runs the work, which keeps `current` at the node that it is at.
    template <class Work> void Guard(eErrorPlace place, cScriptNode*& current, Work work);
    void ReportError(eErrorPlace place, const cScriptNode& node, const std::exception& error);
    void LogOnce(const cScriptNode& node, const CString& line);
    void TellUnreadParameters(const cScriptNode& node);
    void HonourBreakpoint(const cScriptNode& node);

    /// To be called before each node: ends the walk if the script has gone or the budget is spent.
    void Step();

    // These end the walk if the script has gone.
    CScript& GetScript() const;
    cScriptHost& GetHost() const;

    std::shared_ptr<cScriptTree> m_Tree;
    cScriptContext& m_Context;
    cScriptEvaluator& m_Evaluator;
    cScriptContext::cActivity m_Activity;
};
