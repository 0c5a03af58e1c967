#pragma once

#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/System/Root.h"

#include <memory>
#include <vector>

class cInfAnalyzer;

/// The invention tables that game_inf/InventionAreas.inf names, each read once while a level is built, so that
/// every empire of the level makes its inventions from the same readers. One cache lives at a time; while it does,
/// it is the current one.
class cInventionAreaCache : public cRoot
{
    DECLARE_KIND(cInventionAreaCache, cRoot);

    static constexpr const char* AREAS_FILE = "game_inf\\InventionAreas.inf";

    /// Reads every table at once; a table that cannot be read throws a cFileException naming it.
    cInventionAreaCache();
    ~cInventionAreaCache() override;

    cInventionAreaCache(const cInventionAreaCache&) = delete;
    cInventionAreaCache& operator=(const cInventionAreaCache&) = delete;

    /// The areas file, parsed once for the whole run.
    static cInfAnalyzer& GetAreasFile();

    /// Null when no level is being built.
    static cInventionAreaCache* GetCurrent() { return m_Current; }

    void Load();
    void Clear();

    /// The table of the first entry whose file name is exactly that text, as the areas file writes it; or null.
    const cExcelExportReader* FindReader(const CString& fileName) const;

private:
    struct cEntry
    {
        std::unique_ptr<cExcelExportReader> m_Reader;
        CString m_FileName;
    };

    std::vector<cEntry> m_Entries;
    cInventionAreaCache* m_Previous;

    static inline cInventionAreaCache* m_Current = nullptr;
};
