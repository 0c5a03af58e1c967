#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"
#include "COMMON/Expression/ScriptVariables.h"

#include <functional>

class cCompiledExpression;

/// Evaluates the expressions of one script, and holds its variables. The caller chooses the type, and the whole text
/// must be an expression of it.
///
/// A fault in the text throws cSyntaxError, an unknown command cItemNotFoundException, and an expression beyond the
/// budget cScriptLimitError; what a command throws passes through. Nothing is undone then. A command may evaluate
/// further texts while it is being called.
class cScriptEvaluator
{
public:
    explicit cScriptEvaluator(cCommandFinder& commands,
                              std::shared_ptr<cScriptBudget> budget = std::make_shared<cScriptBudget>());

    float EvalNumber(std::string_view text);
    CString EvalString(std::string_view text);
    tVec3<float> EvalVector(std::string_view text);
    bool EvalBool(std::string_view text);

    /// Errors show "???" in place of the text.
    bool EvalBoolTokens(cCompiledExpression& expression);

    /// Runs an assignment, or a call of a command that has no result.
    void Exec(std::string_view text);

    cScriptVariables& GetVariables() { return m_Variables; }
    const cScriptVariables& GetVariables() const { return m_Variables; }
    void ResetVariables() { m_Variables.Clear(); }

    /// A line for each variable, for a person to read.
    std::vector<CString> DumpVariables() const;

    void SaveVariables(cByteWriter& writer) const;

    /// Replaces the variables by saved ones.
    void LoadVariables(cByteReader& reader);

    /// Told of what the language allows but an author hardly means, such as a division by zero, which gives an
    /// infinite number. `isWritten` where the text says it, whatever its variables and commands give.
    using cNoticeHandler = std::function<void(const CString& notice, bool isWritten)>;
    void SetNoticeHandler(cNoticeHandler handler) { m_NoticeHandler = std::move(handler); }
    void Notice(const CString& notice, bool isWritten) const;

    cCommandFinder& GetCommands() const { return m_Commands; }
    cScriptBudget& GetBudget() const { return *m_Budget; }

private:
    cCommandFinder& m_Commands;
    std::shared_ptr<cScriptBudget> m_Budget;
    cScriptVariables m_Variables;
    cNoticeHandler m_NoticeHandler;
};
