#include "tools/Quillmere/Checker/CommandRegistry.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptErrorText.h"
#include "COMMON/Expression/ScriptFindings.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/TypeNames.h"
#include "tools/Quillmere/Checker/GameFolders.h"

cCommandRegistry::cCommandRegistry()
{
    // The checker's values are stand-ins, so only what the text itself divides by counts.
    m_Evaluator.SetNoticeHandler([this](const CString& notice, bool isWritten) {
        if (isWritten)
            AddNotice(notice);
    });
    for (const cCommandRow& row : GetCommandTable())
        m_Commands.Add(row.m_Name, cCommandDefinition(*this, row));
}

cBaseScriptFunction& cCommandRegistry::Find(std::string_view name)
{
    return m_Commands.Get(StringToUpper(name));
}

bool cCommandRegistry::Knows(std::string_view name) const
{
    return m_Commands.Contains(StringToUpper(name));
}

void cCommandRegistry::CheckStatement(std::string_view name, const cScriptParameters& parameters)
{
    m_Statement = CString(name);
    try
    {
        Find(name).Execute(parameters);
    }
    catch (...)
    {
        m_Statement.Empty();
        throw;
    }
    m_Statement.Empty();
}

void cCommandRegistry::SetTypeFolder(const std::optional<std::filesystem::path>& folder)
{
    m_TypeFolder = folder;
    m_TypeNames = folder ? ReadTypeNames(*folder) : std::set<CString>();
}

void cCommandRegistry::TellOfCreation(const CString& id, const CString& type)
{
    // As the game does, in this order; the owner, which it asks for first, may be any empire of the level.
    if (m_Statement.IsEmpty() || !m_TypeFolder)
        return;
    if (id.IsEmpty())
        return AddNotice("Error: Azt nem mondanad meg mi legyen az azonositoja....");
    if (type.IsEmpty())
        return AddNotice("Error: Talan base is kellene....");
    if (!IsPlainFileName(type.View()))
        return;
    const CString gameName = CStringFormat("%s/%s.inf", TYPE_FOLDER, type);
    if (FindEntry(*m_TypeFolder, (type + ".inf").Str()))
        return;
    try
    {
        // The game's reader, and so its words, for a file that is not there.
        const cInfAnalyzer read(CString((*m_TypeFolder / (type + ".inf").Str()).string()));
    }
    catch (const cFileException& error)
    {
        const cFileException asTheGameNamesIt(gameName, error.GetDetail());
        AddNotice(cScriptErrorText(asTheGameNamesIt, m_Statement.View(), eErrorPlace::Tick).GetLogLine());
    }
}

void cCommandRegistry::TellOfCountedType(const CString& typeName)
{
    const CString type = StringToLower(typeName);
    if (m_TypeFolder && type != "wreckage" && !m_TypeNames.contains(type))
        AddNotice(ScriptFindings::NoSuchTypeName(type));
}

void cCommandRegistry::Declare(std::string_view name)
{
    m_Declared.insert(StringToLower(name));
}

void cCommandRegistry::RequireDeclared(std::string_view name) const
{
    const CString key = StringToLower(name);
    if (!m_Declared.contains(key))
        throw cItemNotFoundException(key);
}

void cCommandRegistry::StartTimer(std::string_view name, const cScriptValue& value, bool byFunction)
{
    const CString key = StringToLower(name);
    if (!m_Timers.Contains(key))
        m_Timers.Add(key, {}).m_IsSetByFunction = byFunction;

    cTimer& timer = m_Timers.Get(key);
    if (byFunction && value.GetNumber() > 0)
        timer.m_Limit = value.GetNumber();
    timer.m_Value = byFunction ? cScriptValue(0.f) : value;
    timer.m_IsStopped = false;
}

void cCommandRegistry::StopTimer(std::string_view name)
{
    if (cTimer* timer = m_Timers.Find(name))
        timer->m_IsStopped = true;
}
