#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"

namespace
{
std::pair<CString, CString> MakeKey(const CString& fileName, const CString& groupName)
{
    return {StringToUpper(groupName), StringToUpper(fileName)};
}
} // namespace

cInfAnalyzer& cInfAnalyzerServer::Get(const CString& fileName, const CString& groupName)
{
    return m_Entries.try_emplace(MakeKey(fileName, groupName), fileName).first->second;
}

void cInfAnalyzerServer::Remove(const CString& fileName, const CString& groupName)
{
    m_Entries.erase(MakeKey(fileName, groupName));
}
