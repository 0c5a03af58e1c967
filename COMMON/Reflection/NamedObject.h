#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/Object.h"

/// An object with a name, which is its property "Name".
class cNamedObject : public cObject
{
    DECLARE_CLASS(cNamedObject, cObject);
    static void DeclareProperties(cClass& type);

    virtual CString GetName() const { return m_Name; }

    /// A collection does not notice this; see cNamedObjectCollection::Rename.
    virtual void SetName(const CString& name) { m_Name = name; }

private:
    CString m_Name;
};

/// What a cNamedObjectCollection tells its subscribers.
class cNamedObjectEventArg : public cObject
{
    DECLARE_CLASS(cNamedObjectEventArg, cObject);

    enum eKind
    {
        Added,
        Removed,
        NameChanged,
    };

    cNamedObjectEventArg(eKind kind, cNamedObject* object, CString oldName)
        : m_Kind(kind), m_Object(object), m_OldName(std::move(oldName))
    {
    }

    eKind m_Kind;
    cNamedObject* m_Object;
    CString m_OldName; ///< Empty unless the name changed.
};
