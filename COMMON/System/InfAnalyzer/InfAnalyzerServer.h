#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include <map>

/// Keeps the parameter files that several components read, so that each is loaded once. A file is
/// kept under its name and a group name of the caller's choice; case counts in neither.
class cInfAnalyzerServer : public tSingleton<cInfAnalyzerServer>
{
public:
    using tSingleton::Get;

    /// The tree is shared by all who ask for it, and lives until Remove. A load that fails throws,
    /// and is tried again the next time.
    cInfAnalyzer& Get(const CString& fileName, const CString& groupName);

    /// Destroys the tree, if there is one, so that the next Get reads the file again.
    void Remove(const CString& fileName, const CString& groupName);

private:
    std::map<std::pair<CString, CString>, cInfAnalyzer> m_Entries;
};
