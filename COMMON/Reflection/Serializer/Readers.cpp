#include "COMMON/Reflection/Serializer/Readers.h"

#include "COMMON/Reflection/ClassRegistry.h"
#include "COMMON/Reflection/Property.h"
#include "COMMON/Reflection/Serializer/KeyedSection.h"

namespace
{
/// The owner's property that the first characters of the section's name call for, or null.
const cProperty* FindNamedProperty(const cSerializeContext& context, const cObject* owner, int nameLength)
{
    const CString name = context.m_Section.GetName().Left(nameLength).Trim();
    return owner && !name.IsEmpty() ? owner->GetClass().FindProperty(name) : nullptr;
}

template <class Access> bool Has(const cProperty& property)
{
    return std::holds_alternative<Access>(property.GetAccess());
}

tRef<cObject> ReadInto(const cSerializeContext& context, tRef<cObject> object)
{
    if (object)
        object->Serialize(context);
    return object;
}
} // namespace

tRef<cObject> cObjectSerializer::cObjectReader::Read(const cSerializeContext& context, cObject* owner, int marker) const
{
    // The writer puts a blank before the marker.
    const cProperty* property = FindNamedProperty(context, owner, marker - 1);
    const CString className = context.m_Section.GetName().Mid(marker + 1).Trim();
    if (className == NULL_CLASS || (property && !Has<cObjectAccess>(*property)))
        return {};
    if (property && property->GetAttribute(ATTRIBUTE_COPY_IN_PLACE))
        return ReadInto(context, property->GetObject(*owner));

    const cClass* type = cClassRegistry::Get().Find(className);
    if (!type)
        return {};

    tRef<cObject> object = ReadInto(context, type->Create());
    if (property)
        property->SetObject(*owner, object);
    return object;
}

tRef<cObject> cObjectSerializer::cArrayReader::Read(const cSerializeContext& context, cObject* owner, int marker) const
{
    const cProperty* property = FindNamedProperty(context, owner, marker - 1);
    if (!property || !Has<cObjectListAccess>(*property))
        return {};

    while (property->GetObjectCount(*owner) > 0)
        property->RemoveObjectAt(*owner, property->GetObjectCount(*owner) - 1);

    for (cIASection& section : context.m_Section.GetSections())
    {
        if (const tRef<cObject> element = context.m_Serializer.ReadSection(context.At(section), owner))
            property->InsertObject(*owner, element, cProperty::APPEND);
    }
    return {};
}

tRef<cObject> cObjectSerializer::cKeyReader::Read(const cSerializeContext& context, cObject* owner, int marker) const
{
    const auto read = tOverloaded{
        [&]<class T>(const tKeyedAccess<T>& access) {
            tKeyedSection<T>::Read(context.m_Section, access.m_Get(*owner));
        },
        [](const auto&) {},
    };
    if (const cProperty* property = FindNamedProperty(context, owner, marker))
        std::visit(read, property->GetAccess());
    return {};
}
