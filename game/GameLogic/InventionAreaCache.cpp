#include "game/GameLogic/InventionAreaCache.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"

cInventionAreaCache::cInventionAreaCache() : m_Previous(m_Current)
{
    m_Current = this;
    try
    {
        Load();
    }
    catch (...)
    {
        m_Current = m_Previous;
        throw;
    }
}

cInventionAreaCache::~cInventionAreaCache()
{
    Clear();
    if (m_Current == this)
        m_Current = m_Previous;
}

cInfAnalyzer& cInventionAreaCache::GetAreasFile()
{
    return cInfAnalyzerServer::Get().Get(AREAS_FILE, "InventionAreas");
}

void cInventionAreaCache::Load()
{
    Clear();
    const cInfAnalyzer& areas = GetAreasFile();
    for (const cIASection& area : areas.GetRootSection().GetSections())
    {
        for (const cIASection& subArea : area.GetSections())
        {
            const cIAItem* item = subArea.GetItem("FileName");
            if (!item || !item->HasValue(0))
                continue;
            const CString fileName = item->GetString();
            if (fileName.IsEmpty() || !IsPathBelowFolder(fileName.View()))
                throw cFileException(areas.GetFileName(), "The table '" + fileName + "' of '" + subArea.GetName() +
                                                              "' must be named inside the program directory");
            m_Entries.push_back({std::make_unique<cExcelExportReader>(fileName), fileName});
        }
    }
}

void cInventionAreaCache::Clear()
{
    m_Entries.clear();
}

const cExcelExportReader* cInventionAreaCache::FindReader(const CString& fileName) const
{
    for (const cEntry& entry : m_Entries)
    {
        if (entry.m_FileName == fileName)
            return entry.m_Reader.get();
    }
    return nullptr;
}
