#pragma once

#include "COMMON/Reflection/Class.h"
#include "COMMON/Reflection/PropertyAccess.h"

enum class ePropertyType
{
    Unknown,
    String,
    Bool,
    Int,
    Float,
    Vec2,
    Vec3,
    Argb,
    Object,
    ObjectList,
    Quat,
    KeyedArgb,
    KeyedBool,
    KeyedFloat,
    KeyedInt,
    KeyedVec2,
    KeyedVec3,
};

/// One named value of a reflected class, reached through member functions whose signatures give its type.
///
///     type.AddProperty({"Speed", &cFan::GetSpeed, &cFan::SetSpeed});
///
/// Objects must be of the declaring class or of a subclass. An operation for another type throws cException.
class cProperty
{
public:
    /// A property without accessors, which is neither copied, written nor read.
    cProperty(CString name, ePropertyType type) : m_Name(std::move(name)), m_Type(type) {}

    template <class Class, class Value, class Argument>
    cProperty(CString name, Value (Class::*get)() const, void (Class::*set)(Argument))
        : cProperty(std::move(name), tValueAccess<std::remove_cvref_t<Value>>{OnObject(get), OnObject(set)})
    {
    }

    template <class Class, class Held>
    cProperty(CString name, tRef<Held> (Class::*get)() const, void (Class::*set)(tRef<Held>))
        : cProperty(std::move(name), cObjectAccess{OnObject(get), OnObjectIfItFits<Held>(set)})
    {
    }

    /// `insert` must append for the index APPEND. What `fifth` does is up to the class.
    template <class Class, class Held>
    cProperty(CString name, int (Class::*getCount)() const, tRef<Held> (Class::*getAt)(int) const,
              void (Class::*insert)(tRef<Held>, int), void (Class::*removeAt)(int), void (Class::*fifth)(int, int))
        : cProperty(std::move(name),
                    cObjectListAccess{OnObject(getCount), OnObject(getAt), OnObjectIfItFits<Held>(insert),
                                      OnObject(removeAt), OnObject(fifth)})
    {
    }

    template <class Class, class T>
    cProperty(CString name, tKeyedValue<T>& (Class::*get)())
        : cProperty(std::move(name), tKeyedAccess<T>{OnObject(get)})
    {
    }

    static constexpr int APPEND = -1;

    const CString& GetName() const { return m_Name; }
    ePropertyType GetType() const { return m_Type; }
    CString GetTypeName() const;

    /// For code that treats every type, with std::visit.
    const cPropertyAccess& GetAccess() const { return m_Access; }

    CString GetString(const cObject& object) const { return Get<CString>(object); }
    bool GetBool(const cObject& object) const { return Get<bool>(object); }
    int GetInt(const cObject& object) const { return Get<int>(object); }
    float GetFloat(const cObject& object) const { return Get<float>(object); }
    tVec2<float> GetVec2(const cObject& object) const { return Get<tVec2<float>>(object); }
    tVec3<float> GetVec3(const cObject& object) const { return Get<tVec3<float>>(object); }
    argb GetArgb(const cObject& object) const { return Get<argb>(object); }
    quat GetQuat(const cObject& object) const { return Get<quat>(object); }
    tRef<cObject> GetObject(const cObject& object) const { return Get<tRef<cObject>>(object); }

    void SetString(cObject& object, const CString& value) const { Set(object, value); }
    void SetBool(cObject& object, bool value) const { Set(object, value); }
    void SetInt(cObject& object, int value) const { Set(object, value); }
    void SetFloat(cObject& object, float value) const { Set(object, value); }
    void SetVec2(cObject& object, const tVec2<float>& value) const { Set(object, value); }
    void SetVec3(cObject& object, const tVec3<float>& value) const { Set(object, value); }
    void SetArgb(cObject& object, argb value) const { Set(object, value); }
    void SetQuat(cObject& object, const quat& value) const { Set(object, value); }

    /// This and InsertObject do nothing with an object of a class that the property cannot hold.
    void SetObject(cObject& object, const tRef<cObject>& value) const { Set(object, value); }

    int GetObjectCount(const cObject& object) const;
    tRef<cObject> GetObjectAt(const cObject& object, int index) const;
    void InsertObject(cObject& object, const tRef<cObject>& item, int index) const;
    void RemoveObjectAt(cObject& object, int index) const;
    void CallFifthObjectAccessor(cObject& object, int first, int second) const;

    cKeyedArgb& GetKeyedArgb(cObject& object) const { return GetKeyed<argb>(object); }
    cKeyedBool& GetKeyedBool(cObject& object) const { return GetKeyed<bool>(object); }
    cKeyedFloat& GetKeyedFloat(cObject& object) const { return GetKeyed<float>(object); }
    cKeyedInt& GetKeyedInt(cObject& object) const { return GetKeyed<int>(object); }
    cKeyedVec2& GetKeyedVec2(cObject& object) const { return GetKeyed<tVec2<float>>(object); }
    cKeyedVec3& GetKeyedVec3(cObject& object) const { return GetKeyed<tVec3<float>>(object); }

    /// Null if there is none. Of several under one key, the first is found.
    cAttribute* GetAttribute(int key) const { return m_Attributes.GetOr(key).Get(); }
    void SetAttribute(int key, tRef<cAttribute> attribute) { m_Attributes.Add(key, std::move(attribute)); }

    /// A text, truth value, number or colour for a person to read; empty for the other types.
    CString ToString(const cObject& object) const;

    /// Objects are cloned, unless the attributes say otherwise. Those of a list follow the destination's own.
    void Copy(const cCopyContext& context, const cObject& source, cObject& destination) const;

private:
    cProperty(CString name, cPropertyAccess access);

    template <class Access> const Access& Require() const
    {
        const Access* access = std::get_if<Access>(&m_Access);
        if (!access)
            ThrowWrongType();
        return *access;
    }

    template <class T> T Get(const cObject& object) const { return Require<tValueAccess<T>>().m_Get(object); }
    template <class T> void Set(cObject& object, const T& value) const
    {
        Require<tValueAccess<T>>().m_Set(object, value);
    }
    template <class T> tKeyedValue<T>& GetKeyed(cObject& object) const
    {
        return Require<tKeyedAccess<T>>().m_Get(object);
    }

    [[noreturn]] void ThrowWrongType() const;
    void CopyObject(const cCopyContext& context, const cObject& source, cObject& destination) const;
    void CopyObjectList(const cCopyContext& context, const cObject& source, cObject& destination) const;

    CString m_Name;
    ePropertyType m_Type;
    cPropertyAccess m_Access;
    cAttributeMap m_Attributes;
};
