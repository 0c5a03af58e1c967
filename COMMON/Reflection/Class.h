#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "COMMON/Reflection/Attribute.h"

#include <vector>

class cProperty;

using cAttributeMap = tHashMap<tRef<cAttribute>, int>;

/// What is known of a class derived from cObject: its name, its place among the classes, its properties and its
/// attributes. DECLARE_CLASS is the usual way to get one.
class cClass
{
public:
    using cCreator = tRef<cObject> (*)();

    /// Starts with the attributes that the parent has now. Only the class of cObject has no parent.
    cClass(CString name, cClass* parent, cCreator creator);
    ~cClass();

    /// Hands a class to the registry. Of two with one name, the first is found.
    static cClass& Register(std::unique_ptr<cClass> type);

    /// Case counts. Throws cClassNotFoundException.
    static cClass& FindClass(std::string_view name);

    const CString& GetName() const { return m_Name; }
    const cClass* GetParent() const { return m_Parent; }

    /// Unique within one run, and greater than the parent's.
    uint32_t GetTypeID() const { return m_Ancestry.back(); }

    /// The type identifiers from cObject's down to this class's own.
    const std::vector<uint32_t>& GetAncestry() const { return m_Ancestry; }

    /// The direct ones, in the order of their registration.
    const std::vector<const cClass*>& GetSubclasses() const { return m_Subclasses; }

    /// True for this class and for each of its ancestors.
    bool IsA(const cClass& other) const;
    bool IsSameClass(const cClass& other) const { return GetTypeID() == other.GetTypeID(); }

    /// Throws cException if the class has no default constructor.
    tRef<cObject> Create() const;

    cProperty& AddProperty(cProperty property);
    void ClearProperties();

    /// Null if there is none. A class's own property hides an inherited one.
    const cProperty* FindProperty(std::string_view name) const;

    /// Inherited names first, each class's in the order of declaration. The list is made again only after this
    /// class or an ancestor has gained or lost properties.
    const std::vector<CString>& GetPropertyNames() const;

    /// Null if there is none.
    cAttribute* GetAttribute(int key) const { return m_Attributes.GetOr(key).Get(); }
    void SetAttribute(int key, tRef<cAttribute> attribute);
    void InheritAttributes(const cAttributeMap& attributes);
    void ClearAttributes() { m_Attributes.RemoveAll(); }
    const cAttributeMap& GetAttributes() const { return m_Attributes; }

private:
    static uint32_t NewTypeID();
    void AddSubclass(const cClass& subclass) { m_Subclasses.push_back(&subclass); }

    /// Those of this class and its ancestors together.
    uint64_t CountDeclarations() const;

    CString m_Name;
    cClass* m_Parent;
    cCreator m_Creator;
    std::vector<uint32_t> m_Ancestry;
    std::vector<const cClass*> m_Subclasses;
    tHashMap<std::unique_ptr<cProperty>> m_Properties;
    std::vector<CString> m_PropertyNames;
    uint64_t m_Declarations = 0; ///< Changes to the own properties.
    mutable std::vector<CString> m_AllPropertyNames;
    mutable uint64_t m_AllPropertyNamesDeclarations = 0; ///< What CountDeclarations gave when the list was made.
    cAttributeMap m_Attributes;
};
