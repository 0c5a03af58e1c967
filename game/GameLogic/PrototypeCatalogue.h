#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include <memory>
#include <vector>

/// The in-game editor's catalogue of prototypes: for each type file of game_inf/bases, the first file of
/// game_inf/prototypes whose first section is based on that type ("Base"). A prototype is kept as a copy of that
/// section, the only section of a tree of its own.
class cPrototypeCatalogue
{
public:
    static constexpr const char* BASE_DIRECTORY = "game_inf/bases/";
    static constexpr const char* PROTOTYPE_DIRECTORY = "game_inf/prototypes/";

    /// Empties the catalogue and fills it from the type files, in name order.
    void Rebuild();

    /// Adds the entry of one type, when some prototype is based on it.
    void AddPrototypeOf(const CString& typeName);

    /// A copy of the prototype of the type that a file name names, with or without folders, in any case, with an
    /// extension; null when there is none, or when the name has no extension.
    std::unique_ptr<cInfAnalyzer> Find(const CString& fileName) const;

    void Clear() { m_Entries.clear(); }
    int GetCount() const { return static_cast<int>(m_Entries.size()); }

    /// Copies a section with its items and children, names and values as they are.
    static void CopySection(const cIASection& from, cIASection& to);

private:
    struct sEntry
    {
        CString m_TypeName; ///< In upper case.
        std::unique_ptr<cInfAnalyzer> m_Prototype;
    };

    std::vector<sEntry> m_Entries;
};
