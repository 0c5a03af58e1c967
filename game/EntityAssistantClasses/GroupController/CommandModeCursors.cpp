#include "game/EntityAssistantClasses/GroupController/CommandModeCursors.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"

cCommandModeCursors::cCommandModeCursors()
{
    try
    {
        const cInfAnalyzer file(FILE_NAME, {.m_ThrowErrors = true});
        Read(file.GetRootSection());
    }
    catch (const cException& error)
    {
        LogWarning(CStringFormat("The command cursors are not shown: %s", error.GetText()));
    }
}

cCommandModeCursors::cCommandModeCursors(const cIASection& root)
{
    Read(root);
}

void cCommandModeCursors::Read(const cIASection& root)
{
    for (const cIASection& section : root.GetSections())
    {
        const cIAItem* mouse = section.GetItem("Mouse");
        if (!mouse || !mouse->HasValue(0) || mouse->IsNumber(0))
            LogWarning(
                CStringFormat("%s: the command mode \"%s\" names no Mouse cursor", FILE_NAME, section.GetName()));
        m_Cursors.push_back(mouse ? mouse->GetString(0) : CString());
    }
}

CString cCommandModeCursors::GetCursor(int mode) const
{
    return mode >= 0 && mode < GetCount() ? m_Cursors[mode] : CString();
}
