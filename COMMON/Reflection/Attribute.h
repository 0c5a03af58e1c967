#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/Object.h"

#include <memory>

/// On an object property: copying and reading fill the object that is there already.
constexpr int ATTRIBUTE_COPY_IN_PLACE = 4;

/// On an object property, as a cTypeAttribute: the copy modes in which a copy shares the object.
constexpr int ATTRIBUTE_SHARING_MASK = 9;

/// On a class: the serializer writes all of its properties, whatever the filters say.
constexpr int ATTRIBUTE_WRITE_ALL = 21;

/// Marks a class or a property under a key.
class cAttribute : public cObject
{
    DECLARE_CLASS(cAttribute, cObject);

    /// Release, and the number of references that are left.
    int DecRef();

    /// The mask of a cTypeAttribute; 0 for every other kind.
    virtual uint32_t GetTypeMask() const { return 0; }
};

class cTypeAttribute : public cAttribute
{
    DECLARE_CLASS(cTypeAttribute, cAttribute);

    explicit cTypeAttribute(uint32_t mask) : m_Mask(mask) {}

    uint32_t GetTypeMask() const override { return m_Mask; }

private:
    uint32_t m_Mask;
};

class cClassAttribute : public cAttribute
{
    DECLARE_CLASS(cClassAttribute, cAttribute);

    const cClass* m_Class = nullptr;
};

/// The base of attributes that give an editor the texts of an enumeration.
class cEnumAttribute : public cAttribute
{
    DECLARE_CLASS(cEnumAttribute, cAttribute);

    virtual CString GetText() const { return {}; }
    virtual CString GetValueText(int /*value*/) const { return GetText(); }
};

/// The base of attributes that set up an editor for a property.
class cEditorAttribute : public cAttribute
{
    DECLARE_CLASS(cEditorAttribute, cAttribute);

    virtual void Configure(int /*first*/, int /*second*/) {}
};

/// An editor attribute with an object that supplies its texts, which it either owns or borrows.
class cMultiStringAttribute : public cEditorAttribute
{
public:
    explicit cMultiStringAttribute(cRoot& borrowed) : m_Source(&borrowed) {}
    explicit cMultiStringAttribute(std::unique_ptr<cRoot> owned) : m_Source(owned.get()), m_Owned(std::move(owned)) {}

    cRoot* GetSource() const { return m_Source; }

private:
    cRoot* m_Source;
    std::unique_ptr<cRoot> m_Owned;
};
