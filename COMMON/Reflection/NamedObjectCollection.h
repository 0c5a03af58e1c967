#pragma once

#include "COMMON/Datatypes/MultiKeyHashMap.h"
#include "COMMON/Reflection/Events/EventHolder.h"
#include "COMMON/Reflection/Filters.h"
#include "COMMON/Reflection/NamedObject.h"

class cIASection;
class cObjectSerializer;

/// Finds objects, which it does not own, by their names, and tells subscribers of changes. Names may repeat.
/// Wherever an object may be null, nothing is done with one that is.
class cNamedObjectCollection
{
public:
    /// Subscribe under this identifier; a handler may take a `cNamedObjectEventArg*`.
    static constexpr int EVENT_CHANGED = 0;

    virtual ~cNamedObjectCollection() = default;

    const tHashMap<cNamedObject*>& GetObjects() const { return m_Objects; }
    cEventHolder& GetEvents() { return m_Events; }

    /// An object that these match is not saved.
    cObjectFilterList& GetFilters() { return m_Filters; }

    /// While muted, only Rename raises an event, and it ends the muting.
    void SetMuted(bool muted) { m_IsMuted = muted; }

    virtual void Add(cNamedObject* object);
    virtual void AddAs(const CString& name, cNamedObject* object);

    /// These raise no event; NotifyRemoved does. If the object is not filed under its name, the first that is goes.
    virtual void Remove(cNamedObject* object) { Unlink(object); }
    virtual void RemoveByName(const CString& name) { m_Objects.Remove(name); }
    virtual void NotifyRemoved(cNamedObject* object);

    virtual void Rename(cNamedObject* object, const CString& newName);

    /// Returns the file's objects, and adds none. Throws cFileNotFoundException, and what parsing and reading throw.
    std::vector<tRef<cObject>> Load(cObjectSerializer& serializer, const CString& fileName, bool initialize);

    void Save(cObjectSerializer& serializer, const CString& fileName) const;

protected:
    virtual void Unlink(cNamedObject* object);

    /// For a subclass to look at a file before its objects are read.
    virtual void BeforeLoad(const cIASection& /*root*/) {}

private:
    void Raise(cNamedObjectEventArg::eKind kind, cNamedObject* object, const CString& oldName = {});

    tMultiKeyHashMap<cNamedObject*> m_Objects;
    bool m_IsMuted = false;
    cEventHolder m_Events;
    cObjectFilterList m_Filters;
};
