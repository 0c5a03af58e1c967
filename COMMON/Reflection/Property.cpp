#include "COMMON/Reflection/Property.h"

namespace
{
constexpr std::array TYPE_NAMES{"Unknown",    "String",     "bool",       "int",         "float",
                                "vec2",       "vec3",       "argb",       "cObjectPtr",  "Multi cObjectPtr",
                                "quat",       "Keyed Argb", "Keyed Bool", "Keyed Float", "Keyed Int",
                                "Keyed Vec2", "Keyed Vec3"};
static_assert(TYPE_NAMES.size() == std::variant_size_v<cPropertyAccess>);

tRef<cObject> CloneOrNull(const cCopyContext& context, const tRef<cObject>& object)
{
    return object ? object->Clone(context) : tRef<cObject>();
}

template <class T> void CopyKeyed(const tKeyedAccess<T>& access, const cObject& source, cObject& destination)
{
    // The one accessor serves for reading too.
    tKeyedValue<T> copy = access.m_Get(const_cast<cObject&>(source));
    tKeyedValue<T>& target = access.m_Get(destination);
    copy.m_Default = target.m_Default;
    target = std::move(copy);
}
} // namespace

cProperty::cProperty(CString name, cPropertyAccess access)
    : m_Name(std::move(name)), m_Type(static_cast<ePropertyType>(access.index())), m_Access(std::move(access))
{
}

CString cProperty::GetTypeName() const
{
    const auto index = static_cast<size_t>(m_Type);
    return TYPE_NAMES[index < TYPE_NAMES.size() ? index : 0];
}

int cProperty::GetObjectCount(const cObject& object) const
{
    return Require<cObjectListAccess>().m_GetCount(object);
}

tRef<cObject> cProperty::GetObjectAt(const cObject& object, int index) const
{
    return Require<cObjectListAccess>().m_GetAt(object, index);
}

void cProperty::InsertObject(cObject& object, const tRef<cObject>& item, int index) const
{
    Require<cObjectListAccess>().m_Insert(object, item, index);
}

void cProperty::RemoveObjectAt(cObject& object, int index) const
{
    Require<cObjectListAccess>().m_RemoveAt(object, index);
}

void cProperty::CallFifthObjectAccessor(cObject& object, int first, int second) const
{
    Require<cObjectListAccess>().m_Fifth(object, first, second);
}

CString cProperty::ToString(const cObject& object) const
{
    if (std::holds_alternative<std::monostate>(m_Access))
        return {};
    switch (m_Type)
    {
    case ePropertyType::String:
        return GetString(object);
    case ePropertyType::Bool:
        return GetBool(object) ? "true" : "false";
    case ePropertyType::Int:
        return CStringFormat("%d", GetInt(object));
    case ePropertyType::Float:
        return CStringFormat("%.4f", GetFloat(object));
    case ePropertyType::Argb:
    {
        const argb color = GetArgb(object);
        return CStringFormat("%d,%d,%d,%d", color.Alpha(), color.Red(), color.Green(), color.Blue());
    }
    default:
        return {};
    }
}

void cProperty::Copy(const cCopyContext& context, const cObject& source, cObject& destination) const
{
    std::visit(tOverloaded{
                   [](std::monostate) {},
                   [&]<class T>(const tValueAccess<T>& access) { access.m_Set(destination, access.m_Get(source)); },
                   [&]<class T>(const tKeyedAccess<T>& access) { CopyKeyed(access, source, destination); },
                   [&](const cObjectAccess&) { CopyObject(context, source, destination); },
                   [&](const cObjectListAccess&) { CopyObjectList(context, source, destination); },
               },
               m_Access);
}

void cProperty::CopyObject(const cCopyContext& context, const cObject& source, cObject& destination) const
{
    const tRef<cObject> value = GetObject(source);
    const cAttribute* sharing = GetAttribute(ATTRIBUTE_SHARING_MASK);
    if (sharing && (sharing->GetTypeMask() & context.m_Mode) != 0)
        SetObject(destination, value);
    else if (!GetAttribute(ATTRIBUTE_COPY_IN_PLACE))
        SetObject(destination, CloneOrNull(context, value));
    else if (const tRef<cObject> held = GetObject(destination);
             held && value && held->GetClass().IsA(value->GetClass()))
        value->CopyProperties(context, *held);
}

void cProperty::CopyObjectList(const cCopyContext& context, const cObject& source, cObject& destination) const
{
    const int count = GetObjectCount(source);
    for (int i = 0; i < count; ++i)
        InsertObject(destination, CloneOrNull(context, GetObjectAt(source, i)), APPEND);
}

void cProperty::ThrowWrongType() const
{
    throw cException(CStringFormat("Property '%s' (%s) is used as another type", m_Name, GetTypeName()));
}
