#pragma once

#include "tools/Quillmere/Checker/CommandRegistry.h"
#include "tools/Quillmere/Checker/ScriptFiles.h"
#include "tools/Quillmere/Xml/XmlDocument.h"

#include <optional>

/// Checks single elements of a script against the game's vocabulary, without running anything. A check throws at its
/// first fault: cSyntaxError for an expression, cItemNotFoundException for a command or a name that is not known.
class cScriptChecker
{
public:
    cCommandRegistry& GetRegistry() { return m_Registry; }
    cScriptEvaluator& GetEvaluator() { return m_Registry.GetEvaluator(); }

    void CheckCommand(cXmlElement command);

    /// Also defines the variables that the select fills, so that the expressions below it pass.
    void CheckSelect(cXmlElement select);

    /// Whichever check the element's kind asks for: a command, a select, a condition, or a file that it includes or
    /// starts, found through `files`. Throws at a fault; gives what the game would tell of the element and go on.
    std::vector<CString> CheckElement(cXmlElement element, const cScriptFiles& files);

    /// Whether the game leaves the element out, with all that it holds, for standing too deep in the script.
    static bool IsTooDeep(cXmlElement element);

    /// How many levels deep the element stands below its document's root, which the game counts as 0.
    static int DepthOf(cXmlElement element);

    /// Loads a script as the checker's own, if the file exists and none is loaded. The checks do not depend on it.
    void Open(const CString& fileName);
    void Close();
    bool IsLoaded() const { return m_IsLoaded; }
    const CString& GetFileName() const { return m_FileName; }

    /// Of the loaded script, with "Lifetime" filled in throughout. Empty if the file could not be parsed.
    cXmlElement GetRoot() const { return m_Document ? m_Document->GetRoot() : cXmlElement(); }

private:
    /// An element of an included file, checked as the game builds and runs it; what it finds, in the game's words.
    bool CheckIncluded(cXmlElement element, const CString& place, int depth, const cScriptFiles& files,
                       std::vector<CString>& findings);
    void EvalConditionAsTheGame(const CString& text);

    cCommandRegistry m_Registry;
    std::optional<cXmlDocument> m_Document;
    CString m_FileName;
    bool m_IsLoaded = false;
};
