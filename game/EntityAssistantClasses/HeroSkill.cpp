#include "game/EntityAssistantClasses/HeroSkill.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

cHeroSkill::cHeroSkill()
{
    AssignNewID();
}

cHeroSkill::cHeroSkill(const cIASection& section, const CString& fileName) : m_Name(StringToUpper(section.GetName()))
{
    // The file's order of reading: the reach, the shown name, who draws it, the modifiers.
    m_AreaOfEffect = FloatToInt(section.RequireItem("AreaOfEffect").GetFloat());
    m_RealName = section.RequireItem("Name").GetString();
    for (const auto& value : section.RequireItem("WhoGetsIt"))
        m_WhoGetsIt |= FloatToInt(value.GetFloat());
    for (int i = 0; i < section.GetSectionCount(); ++i)
    {
        const cIASection& modifier = section.GetSectionAt(i);
        const CString& name = modifier.RequireItem("ModifierType").GetString();
        cModifierServer::Get().RequireModifierType(name, fileName);
        m_Modifiers.emplace_back(new cModifierPair(name, modifier.RequireItem("ValuePerLevel").GetFloat()));
    }
    AssignNewID();
}

cHeroSkill::cHeroSkill(const cHeroSkill& definition)
    : m_Name(StringToUpper(definition.m_Name)),
      m_RealName(definition.m_RealName),
      m_AreaOfEffect(definition.m_AreaOfEffect)
{
    for (const auto& pair : definition.m_Modifiers)
        m_Modifiers.emplace_back(new cModifierPair(pair->GetName(), pair->GetValue()));
    AssignNewID();
}

cHeroSkill::~cHeroSkill() = default;

void cHeroSkill::ScaleFrom(const cHeroSkill& definition, float level)
{
    for (const auto& pair : m_Modifiers)
    {
        for (const auto& source : definition.m_Modifiers)
        {
            if (source->GetName() == pair->GetName())
                pair->SetValue(level * source->GetValue());
        }
    }
}

void cHeroSkill::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Name", &cHeroSkill::m_Name);
    members.AddMember("RealName", &cHeroSkill::m_RealName);
    members.AddMember("AreaOfEffect", &cHeroSkill::m_AreaOfEffect);
}

void cHeroSkill::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    writer.Write(static_cast<int32_t>(m_Modifiers.size()));
    for (const auto& pair : m_Modifiers)
        pair->SaveMembers(writer);
}

void cHeroSkill::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    // A pair's block is at least its size field and its identifier.
    const uint32_t count = reader.ReadCount(2 * sizeof(int32_t));
    m_Modifiers.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        m_Modifiers.emplace_back(new cModifierPair);
        m_Modifiers.back()->LoadMembers(reader);
    }
}

cHeroSkillServer::~cHeroSkillServer()
{
    Clear();
}

void cHeroSkillServer::Load()
{
    if (m_Loaded)
        return;
    cInfAnalyzer file(FILE_NAME);
    const cIASection& root = file.GetRootSection();
    for (int i = 0; i < root.GetSectionCount(); ++i)
        m_Skills.emplace_back(new cHeroSkill(root.GetSectionAt(i), FILE_NAME));
    m_Loaded = true;
}

void cHeroSkillServer::Clear()
{
    m_Skills.clear();
    m_Loaded = false;
}

const cHeroSkill* cHeroSkillServer::FindSkill(const CString& name)
{
    Load();
    const CString upper = StringToUpper(name);
    for (const auto& skill : m_Skills)
    {
        if (skill->m_Name == upper)
            return skill.get();
    }
    return nullptr;
}

const std::vector<tProductPtr<cHeroSkill>>& cHeroSkillServer::GetSkills()
{
    Load();
    return m_Skills;
}
