#include "tools/Quillmere/Checker/ScriptChecker.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Expression/CompiledExpression.h"
#include "COMMON/Expression/ParameterFindings.h"
#include "COMMON/Expression/ScriptElements.h"
#include "COMMON/Expression/ScriptErrorText.h"
#include "COMMON/Expression/ScriptFindings.h"
#include "COMMON/System/File.h"

namespace
{
/// A "Parameters" element is entered for good: as in the game, what follows it is not read.
void CollectParameters(cXmlElement parent, cScriptParameters& parameters)
{
    for (const cXmlElement child : parent.GetChildren())
    {
        const std::optional<eScriptElement> kind = FindScriptElement(child.GetTag());
        if (kind == eScriptElement::Parameters)
            return CollectParameters(child, parameters);
        if (kind == eScriptElement::Parameter)
        {
            parameters.Add(child.GetElementText());
            parameters.Add(child.GetAttribute("Value"));
        }
    }
}

cScriptParameters GetParameters(cXmlElement element)
{
    cScriptParameters parameters;
    CollectParameters(element, parameters);
    return parameters;
}

void FillInLifetimes(cXmlElement parent)
{
    for (const cXmlElement element : parent.GetChildren())
    {
        if (element.GetAttribute("Lifetime").IsEmpty())
            element.SetAttribute("Lifetime", "1");
        FillInLifetimes(element);
    }
}
} // namespace

void cScriptChecker::CheckCommand(cXmlElement command)
{
    m_Registry.CheckStatement(command.GetElementText(), GetParameters(command));
}

bool cScriptChecker::IsTooDeep(cXmlElement element)
{
    const std::optional<eScriptElement> kind = FindScriptElement(element.GetTag());
    if (!kind || BuildsNoNode(*kind) || element.GetAttribute("Rem") == "1")
        return false;
    return DepthOf(element) > ScriptFindings::MAX_TREE_DEPTH;
}

int cScriptChecker::DepthOf(cXmlElement element)
{
    int depth = 0;
    for (cXmlElement step = element; step.GetParent(); step = step.GetParent())
        ++depth;
    return depth;
}

std::vector<CString> cScriptChecker::CheckElement(cXmlElement element, const cScriptFiles& files)
{
    // What an earlier element told before its check failed is not this one's.
    m_Registry.TakeNotices();
    if (IsTooDeep(element))
        return {ScriptFindings::NestedTooDeeply() + "; the element is left out"};
    if (element.TagIs("command"))
        CheckCommand(element);
    else if (element.TagIs("select"))
        CheckSelect(element);
    else if (element.TagIs("condition"))
        GetEvaluator().EvalBool(element.GetElementText());

    std::vector<CString> findings = m_Registry.TakeNotices();
    if (element.TagIs("include"))
    {
        const auto check = [&](cXmlElement included, const CString& place, int depth, std::vector<CString>& told) {
            return CheckIncluded(included, place, depth, files, told);
        };
        std::ranges::move(files.CheckInclude(element.GetElementText(), DepthOf(element), check),
                          std::back_inserter(findings));
    }
    else if (element.TagIs("runscript") || element.TagIs("callscript"))
        if (std::optional<CString> finding = files.CheckSubScript(element.GetElementText()))
            findings.push_back(std::move(*finding));
    return findings;
}

void cScriptChecker::EvalConditionAsTheGame(const CString& text)
{
    // The game cuts a condition into tokens once, where a lexical error ends it, and tells an error of it without
    // its text.
    cCompiledExpression condition(text.View(), GetEvaluator().GetBudget());
    GetEvaluator().EvalBoolTokens(condition);
}

bool cScriptChecker::CheckIncluded(cXmlElement element, const CString& place, int depth, const cScriptFiles& files,
                                   std::vector<CString>& findings)
{
    if (depth > ScriptFindings::MAX_TREE_DEPTH)
    {
        findings.push_back(place + ScriptFindings::NestedTooDeeply() + "; the element is left out");
        return false;
    }
    const CString text = element.GetElementText();
    if (element.TagIs("command") && !m_Registry.Knows(text.View()))
    {
        findings.push_back(place + "Script command not found: " + text + "; the element is left out");
        return false;
    }

    m_Registry.TakeNotices();
    std::optional<CString> error;
    try
    {
        if (element.TagIs("command"))
            CheckCommand(element);
        else if (element.TagIs("select"))
            CheckSelect(element);
        else if (element.TagIs("condition"))
            EvalConditionAsTheGame(text);
    }
    catch (const cItemNotFoundException& failure)
    {
        // Each command tells a name that it cannot find in words of its own; the check keeps its own.
        error = failure.GetText();
    }
    catch (const std::exception& failure)
    {
        // The game writes what stopped the element as the walk's error line, after what it told of it before; of a
        // condition, only the error.
        const eErrorPlace where = element.TagIs("condition") ? eErrorPlace::Handler : eErrorPlace::Tick;
        const CString line = cScriptErrorText(failure, text.View(), where).GetLogLine();
        error = line.IsEmpty() ? CString(failure.what()) : line;
    }
    for (const CString& notice : m_Registry.TakeNotices())
        findings.push_back(place + notice);
    if (error)
        findings.push_back(place + *error);
    if (element.TagIs("runscript") || element.TagIs("callscript"))
        if (std::optional<CString> finding = files.CheckSubScript(text))
            findings.push_back(place + *finding);
    return true;
}

void cScriptChecker::CheckSelect(cXmlElement select)
{
    cScriptEvaluator& evaluator = GetEvaluator();
    CString entityVariable = "selectentityid";
    CString numberVariable = "selectitemnr";

    const cScriptParameters parameters = GetParameters(select);
    std::vector<int> unknown;
    for (int index = 0; index < parameters.GetCount(); index += 2)
    {
        const CString name = StringToLower(parameters[index]);
        const CString& value = parameters[index + 1];
        if (name == "typeid" || name == "selecttype")
            evaluator.EvalString(value);
        else if (name == "entityidvariable")
            entityVariable = evaluator.EvalString(value);
        else if (name == "entitynrvariable")
            numberVariable = evaluator.EvalString(value);
        else if (name == "ownerid" || name == "solarsystem")
            m_Registry.RequireDeclared(evaluator.EvalString(value));
        else if (name == "position")
            evaluator.EvalVector(value);
        else if (name == "distance")
            evaluator.EvalNumber(value);
        else if (name == "hidden" || name == "mainhero")
            evaluator.EvalBool(value);
        else
            unknown.push_back(index);
    }
    if (!unknown.empty())
        m_Registry.AddNotice(ParameterFindings::NoSuchParameters(select.GetTag(), parameters, unknown));

    evaluator.Exec(CStringFormat("$%s = \"player\"", entityVariable));
    evaluator.Exec(CStringFormat("$%s = \"fighter\"", "selectentitytypename"));
    evaluator.Exec(CStringFormat("%%%s = 1", numberVariable));
}

void cScriptChecker::Open(const CString& fileName)
{
    if (!FileExists(fileName))
        return;
    if (m_IsLoaded)
        return m_FileName.Empty();

    m_FileName = fileName;
    m_IsLoaded = true;
    try
    {
        m_Document = cXmlDocument::Parse(AsText(cFile::LoadWhole(fileName)), fileName);
        FillInLifetimes(m_Document->GetRoot());
    }
    catch (const cFileException&)
    {
        // A stray file of that name must not keep the author from checking the script in the editor.
    }
}

void cScriptChecker::Close()
{
    m_Document.reset();
    m_IsLoaded = false;
}
