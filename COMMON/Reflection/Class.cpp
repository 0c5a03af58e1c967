#include "COMMON/Reflection/Class.h"

#include "COMMON/Reflection/ClassRegistry.h"
#include "COMMON/Reflection/Property.h"

cClass::cClass(CString name, cClass* parent, cCreator creator)
    : m_Name(std::move(name)), m_Parent(parent), m_Creator(creator)
{
    if (parent)
    {
        InheritAttributes(parent->m_Attributes);
        m_Ancestry = parent->m_Ancestry;
    }
    m_Ancestry.push_back(NewTypeID());
}

cClass::~cClass() = default;

cClass& cClass::Register(std::unique_ptr<cClass> type)
{
    if (type->m_Parent)
        type->m_Parent->AddSubclass(*type);
    return cClassRegistry::Get().Add(std::move(type));
}

cClass& cClass::FindClass(std::string_view name)
{
    cClass* type = cClassRegistry::Get().Find(name);
    if (!type)
        throw cClassNotFoundException(CStringFormat("Couldn't find class %s", name));
    return *type;
}

uint32_t cClass::NewTypeID()
{
    return cClassRegistry::Get().NewTypeID();
}

bool cClass::IsA(const cClass& other) const
{
    return std::ranges::find(m_Ancestry, other.GetTypeID()) != m_Ancestry.end();
}

tRef<cObject> cClass::Create() const
{
    tRef<cObject> object = m_Creator();
    if (!object)
        throw cException(m_Name + " cannot be created indirectly.");
    return object;
}

cProperty& cClass::AddProperty(cProperty property)
{
    ++m_Declarations;
    const CString& name = m_PropertyNames.emplace_back(property.GetName());
    return *m_Properties.Add(name, std::make_unique<cProperty>(std::move(property)));
}

void cClass::ClearProperties()
{
    ++m_Declarations;
    m_PropertyNames.clear();
    m_Properties.RemoveAll();
}

const cProperty* cClass::FindProperty(std::string_view name) const
{
    if (const auto* own = m_Properties.Find(name))
        return own->get();
    return m_Parent ? m_Parent->FindProperty(name) : nullptr;
}

const std::vector<CString>& cClass::GetPropertyNames() const
{
    const uint64_t declarations = CountDeclarations();
    if (m_AllPropertyNamesDeclarations != declarations)
    {
        m_AllPropertyNames = m_Parent ? m_Parent->GetPropertyNames() : std::vector<CString>();
        m_AllPropertyNames.insert(m_AllPropertyNames.end(), m_PropertyNames.begin(), m_PropertyNames.end());
        m_AllPropertyNamesDeclarations = declarations;
    }
    return m_AllPropertyNames;
}

uint64_t cClass::CountDeclarations() const
{
    return m_Declarations + (m_Parent ? m_Parent->CountDeclarations() : 0);
}

void cClass::SetAttribute(int key, tRef<cAttribute> attribute)
{
    m_Attributes.Remove(key);
    m_Attributes.Add(key, std::move(attribute));
}

void cClass::InheritAttributes(const cAttributeMap& attributes)
{
    for (const auto& [key, attribute] : attributes)
        m_Attributes.Add(key, attribute);
}
