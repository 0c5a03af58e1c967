#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/Filters.h"
#include "COMMON/Reflection/Object.h"

#include <memory>

class cIASection;
class cObjectSerializer;

/// Where in a parameter tree an object is being written or read.
struct cSerializeContext
{
    cObjectSerializer& m_Serializer;
    cIASection& m_Section;
    bool m_IsStoring;

    cSerializeContext At(cIASection& section) const { return {m_Serializer, section, m_IsStoring}; }
};

/// Writes reflected objects into a parameter tree and reads them back; docs/formats/objects.md has the form.
/// The names of objects and properties must hold none of ':', '*' and '+'.
class cObjectSerializer
{
public:
    cObjectSerializer();
    virtual ~cObjectSerializer();

    /// A property that these match is not written.
    cPropertyFilterList& GetFilters() { return m_Filters; }

    /// Adds a section for the object, which may be null, to the context's section.
    virtual void WriteObject(const cSerializeContext& context, cObject* object, const CString& name);

    /// These write into the context's section itself.
    virtual void WriteProperties(const cSerializeContext& context, cObject* object);
    virtual void WriteProperty(const cSerializeContext& context, const cProperty& property, cObject& object);

    /// Reads the context's section, into the owner's property of that name if there is one. Returns the object that
    /// the section stands for; null for other sections and for unknown classes.
    virtual tRef<cObject> ReadSection(const cSerializeContext& context, cObject* owner);

    /// Skips what the object has no property for. Throws cException for a malformed vector, colour or rotation.
    virtual void ReadProperties(const cSerializeContext& context, cObject& object, bool withChildSections);

    virtual CString MakeSectionName(const CString& name, const cObject* object, bool isArray) const;

private:
    class cReader;
    class cObjectReader;
    class cArrayReader;
    class cKeyReader;

    void BuildMarkerSet();
    void WriteObjectList(const cSerializeContext& context, const cProperty& property, cObject& object);

    cPropertyFilterList m_Filters;
    std::vector<std::unique_ptr<cReader>> m_Readers;
    CString m_Markers; ///< One for each reader.
};
