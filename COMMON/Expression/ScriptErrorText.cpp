#include "COMMON/Expression/ScriptErrorText.h"

#include "COMMON/Expression/ScriptLexer.h"
#include "COMMON/Expression/ScriptVariables.h"

namespace
{
/// The message is as long as a text in a script can be.
constexpr int MAX_LENGTH = cScriptLexer::MAX_TOKEN_LENGTH;

struct cErrorForm
{
    std::string_view m_Message; ///< With the error's text and the node's.

    // With the node's text, where the message is too long.
    std::string_view m_FallbackInTick;
    std::string_view m_FallbackInHandler;
};

constexpr cErrorForm SYNTAX_ERROR = {"Syntaxerror %s (%s)", "Unhandled Syntaxerror Exception! (%s)",
                                     "Syntaxerror Unhandled Exception! (%s)"};
constexpr cErrorForm ITEM_NOT_FOUND = {"ItemNotFound %s (%s)", "Unhandled ItemNotFound Exception! (%s)",
                                       "ItemNotFound Unhandled Exception! (%s) "};
constexpr cErrorForm OTHER_ERROR = {{}, "Unhandled Exception! (%s) ", "Unhandled Exception! (%s) "};

const cErrorForm& FormOf(const std::exception& error)
{
    if (dynamic_cast<const cSyntaxError*>(&error))
        return SYNTAX_ERROR;
    return dynamic_cast<const cItemNotFoundException*>(&error) ? ITEM_NOT_FOUND : OTHER_ERROR;
}

/// A file error's name and detail stand on lines of their own.
CString OnOneLine(std::string_view text)
{
    CString line = text;
    line.Replace('\n', ' ');
    return line;
}

CString WithoutQuotes(std::string_view text)
{
    CString result = text.substr(0, MAX_LENGTH);
    result.Replace('"', ' ');
    return result;
}
} // namespace

cScriptErrorText::cScriptErrorText(const std::exception& error, std::string_view nodeText, eErrorPlace place)
{
    const cErrorForm& form = FormOf(error);
    const bool isInTick = place == eErrorPlace::Tick;
    const CString node = WithoutQuotes(nodeText);

    m_Message.Format(form.m_Message, WithoutQuotes(error.what()), node);
    const bool fits = !m_Message.IsEmpty() && m_Message.GetLength() <= MAX_LENGTH;
    if (!fits)
        m_Message = CStringFormat(isInTick ? form.m_FallbackInTick : form.m_FallbackInHandler, node).Left(MAX_LENGTH);

    if (isInTick)
        m_LogLine = "$ERRORTEXT=\"" + m_Message + (fits ? "\" " : "\"");
    else if (&form != &OTHER_ERROR)
        m_LogLine = error.what();

    // Otherwise nothing would tell the author which bound the script has met, or which file a command could not
    // read, as a type that CREATEENTITY names.
    if (dynamic_cast<const cScriptLimitError*>(&error))
        m_LogLine += error.what();
    else if (isInTick && &form == &OTHER_ERROR)
        m_LogLine += (m_LogLine.EndsWith(" ") ? "" : " ") + OnOneLine(error.what());
}

void cScriptErrorText::StoreIn(cScriptVariables& variables) const
{
    try
    {
        variables.Set("$ERRORTEXT", cScriptValue(m_Message));
    }
    catch (const cScriptLimitError&)
    {
        // The log still has it.
    }
}
