#include "COMMON/Reflection/Serializer/ObjectSerializer.h"

#include "COMMON/Math/TextForms.h"
#include "COMMON/Reflection/Property.h"
#include "COMMON/Reflection/Serializer/KeyedSection.h"
#include "COMMON/Reflection/Serializer/Readers.h"

namespace
{
template <class T> cIAValue ToItemValue(const T& value)
{
    if constexpr (std::is_same_v<T, tVec2<float>>)
        return WriteVec2(value);
    else if constexpr (std::is_same_v<T, tVec3<float>>)
        return WriteVec3(value);
    else if constexpr (std::is_same_v<T, argb>)
        return WriteArgb(value);
    else if constexpr (std::is_same_v<T, quat>)
        return WriteQuat(value);
    else
        return value;
}

template <class T> T FromItemValue(const cIAValue& value)
{
    if constexpr (std::is_same_v<T, tVec2<float>>)
        return ReadVec2(value.GetString());
    else if constexpr (std::is_same_v<T, tVec3<float>>)
        return ReadVec3(value.GetString());
    else if constexpr (std::is_same_v<T, argb>)
        return ReadArgb(value.GetString());
    else if constexpr (std::is_same_v<T, quat>)
        return ReadQuat(value.GetString());
    else
        return value.As<T>();
}

void ReadItem(const cIAItem& item, cObject& object)
{
    const auto read = tOverloaded{
        [&]<class T>(const tValueAccess<T>& access) { access.m_Set(object, FromItemValue<T>(item.GetValue(0))); },
        [](const cObjectAccess&) {},
        [](const auto&) {},
    };
    const cProperty* property = object.GetClass().FindProperty(item.GetName());
    if (property && item.HasValue(0))
        std::visit(read, property->GetAccess());
}
} // namespace

cObjectSerializer::cObjectSerializer()
{
    m_Readers.push_back(std::make_unique<cObjectReader>());
    m_Readers.push_back(std::make_unique<cArrayReader>());
    m_Readers.push_back(std::make_unique<cKeyReader>());
    BuildMarkerSet();
}

cObjectSerializer::~cObjectSerializer() = default;

void cObjectSerializer::BuildMarkerSet()
{
    m_Markers.Empty();
    for (const std::unique_ptr<cReader>& reader : m_Readers)
        m_Markers += reader->GetMarker();
}

CString cObjectSerializer::MakeSectionName(const CString& name, const cObject* object, bool isArray) const
{
    if (isArray)
        return (name + ' ' + cArrayReader::MARKER).Trim();
    const CString className = object ? object->GetClass().GetName() : cObjectReader::NULL_CLASS;
    return (name + ' ' + cObjectReader::MARKER + ' ' + className).Trim();
}

void cObjectSerializer::WriteObject(const cSerializeContext& context, cObject* object, const CString& name)
{
    cIASection& section = context.m_Section.AddSection(MakeSectionName(name, object, false));
    if (object)
        object->Serialize(context.At(section));
}

void cObjectSerializer::WriteProperties(const cSerializeContext& context, cObject* object)
{
    if (!object)
        return;
    const cClass& type = object->GetClass();
    for (const CString& name : type.GetPropertyNames())
    {
        const cProperty& property = *type.FindProperty(name);
        if (type.GetAttribute(ATTRIBUTE_WRITE_ALL) || !m_Filters.Matches(property))
            WriteProperty(context, property, *object);
    }
}

void cObjectSerializer::WriteProperty(const cSerializeContext& context, const cProperty& property, cObject& object)
{
    const CString& name = property.GetName();
    cIASection& section = context.m_Section;
    const auto write = tOverloaded{
        [](std::monostate) {},
        [&]<class T>(const tValueAccess<T>& access) { section.AddItem(name, ToItemValue(access.m_Get(object))); },
        [&](const cObjectAccess& access) { WriteObject(context, access.m_Get(object).Get(), name); },
        [&](const cObjectListAccess&) { WriteObjectList(context, property, object); },
        [&]<class T>(const tKeyedAccess<T>& access) {
            cIASection& keys = section.AddSection(name + cKeyReader::MARKER + tKeyedSection<T>::GetTag());
            tKeyedSection<T>::Write(keys, access.m_Get(object));
        },
    };
    std::visit(write, property.GetAccess());
}

void cObjectSerializer::WriteObjectList(const cSerializeContext& context, const cProperty& property, cObject& object)
{
    cIASection& list = context.m_Section.AddSection(MakeSectionName(property.GetName(), &object, true));
    const int count = property.GetObjectCount(object);
    for (int i = 0; i < count; ++i)
        WriteObject(context.At(list), property.GetObjectAt(object, i).Get(), {});
}

tRef<cObject> cObjectSerializer::ReadSection(const cSerializeContext& context, cObject* owner)
{
    const CString& name = context.m_Section.GetName();
    const int marker = name.FindOneOf(m_Markers);
    if (marker < 0)
        return {};
    return m_Readers[m_Markers.Find(name[marker])]->Read(context, owner, marker);
}

void cObjectSerializer::ReadProperties(const cSerializeContext& context, cObject& object, bool withChildSections)
{
    for (const cIAItem& item : context.m_Section.GetItems())
        ReadItem(item, object);

    if (!withChildSections)
        return;
    for (cIASection& section : context.m_Section.GetSections())
        ReadSection(context.At(section), &object);
}
