#pragma once

#include "COMMON/Nomfc/CString.h"

#include <exception>

class cScriptVariables;

/// The texts differ a little by where an error was caught.
enum class eErrorPlace
{
    Tick,
    Handler ///< Also a condition.
};

/// What a script and its log are told of an error in one of its nodes.
class cScriptErrorText
{
public:
    cScriptErrorText(const std::exception& error, std::string_view nodeText, eErrorPlace place);

    /// Assigns $ERRORTEXT, unless not even that fits the budget.
    void StoreIn(cScriptVariables& variables) const;

    const CString& GetLogLine() const { return m_LogLine; }

private:
    CString m_Message;
    CString m_LogLine;
};
