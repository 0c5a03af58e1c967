#include "COMMON/Reflection/ClassRegistry.h"

#include "COMMON/Reflection/Events/Event.h"
#include "COMMON/Reflection/NamedObject.h"

cClassRegistry::cClassRegistry()
{
    for (const auto describe :
         {cTypeAttribute::Describe, cClassAttribute::Describe, cEnumAttribute::Describe, cEditorAttribute::Describe,
          cNamedObject::Describe, cNamedObjectEventArg::Describe, cEvent::cCallBackObject::Describe,
          cEvent::cCallBackRoot::Describe, cEvent::cCallBackDWord::Describe, cEvent::cCallBackUserInput::Describe,
          cEvent::cCallBackVoid::Describe})
        GetOrCreate(describe());
}

cClass& cClassRegistry::Add(std::unique_ptr<cClass> type)
{
    const CString name = type->GetName();
    return *m_Classes.Add(name, std::move(type));
}

cClass& cClassRegistry::GetOrCreate(const cClassDescription& description)
{
    if (const auto known = m_Described.find(&description); known != m_Described.end())
        return *known->second;

    const cClassDescription* parent = description.m_Parent;
    cClass& type = cClass::Register(
        std::make_unique<cClass>(description.m_Name, parent ? &GetOrCreate(*parent) : nullptr, description.m_Create));
    m_Described.emplace(&description, &type);

    // A class without a DeclareProperties of its own inherits the function, whose properties it has already.
    if (parent && description.m_DeclareProperties != parent->m_DeclareProperties)
        description.m_DeclareProperties(type);
    return type;
}

cClass* cClassRegistry::Find(std::string_view name) const
{
    const auto* type = m_Classes.Find(name);
    return type ? type->get() : nullptr;
}
