#include "COMMON/Reflection/Object.h"

#include "COMMON/Reflection/ClassRegistry.h"
#include "COMMON/Reflection/Property.h"
#include "COMMON/Reflection/Serializer/ObjectSerializer.h"

cClass& cClassDescription::GetInstance() const
{
    return cClassRegistry::Get().GetOrCreate(*this);
}

const cClassDescription& cObject::Describe()
{
    static constexpr cClassDescription description{"cObject", nullptr, CreateIfPossible<cObject>, DeclareProperties};
    return description;
}

void cObject::Serialize(const cSerializeContext& context)
{
    if (context.m_IsStoring)
        context.m_Serializer.WriteProperties(context, this);
    else
        context.m_Serializer.ReadProperties(context, *this, true);
}

tRef<cObject> cObject::Clone(const cCopyContext& context) const
{
    tRef<cObject> clone = GetClass().Create();
    CopyProperties(context, *clone);
    return clone;
}

void cObject::CopyProperties(const cCopyContext& context, cObject& destination) const
{
    const cClass& type = GetClass();
    for (const CString& name : type.GetPropertyNames())
        type.FindProperty(name)->Copy(context, *this, destination);
}
