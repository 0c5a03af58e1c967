#include "COMMON/GameEngine/NameGenerator.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"

namespace
{
constexpr const char* FILE_NAME = "inf/NameGenerator.inf";
} // namespace

cNameGenerator::cRecord::cRecord(const cIASection& section)
{
    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetName() == "type")
            m_Type = item.GetString();
        else if (item.GetName() == "quotationmark")
            m_IsQuoted = item.GetInt() == 1;
        else if (item.GetName() == "chance")
            m_Chance = item.GetInt();
        else if (item.GetName() == "name")
            m_Names.push_back(item.GetString());
    }
}

void cNameGenerator::Load()
{
    m_Records.clear();
    const cInfAnalyzer file(FILE_NAME);
    for (const cIASection& section : file.GetRootSection().GetSections())
        m_Records.emplace_back(section);
}

CString cNameGenerator::GenerateName(std::string_view type, int channel) const
{
    CString name;
    for (const cRecord& record : m_Records)
    {
        if (record.m_Type != type || Random(channel, 0, 99) >= record.m_Chance || record.m_Names.empty())
            continue;
        const CString& word = record.m_Names[Random(channel, 0, static_cast<int>(record.m_Names.size()) - 1)];
        if (!name.IsEmpty())
            name += ' ';
        name += record.m_IsQuoted ? "\"" + word + '"' : word;
    }

    MultiLog.Write("GenerateName  Type: %s Name: %s", type, name);
    if (name.IsEmpty())
        throw cFileException(FILE_NAME, CStringFormat("NameGenerator couldn't find such type as: %s", type));
    return name;
}
