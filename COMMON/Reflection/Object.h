#pragma once

#include "COMMON/System/CountedRoot.h"

#include <cstdint>

class cClass;
class cObject;
struct cSerializeContext;

/// What DECLARE_CLASS knows of a class.
struct cClassDescription
{
    const char* m_Name;
    const cClassDescription* m_Parent;
    tRef<cObject> (*m_Create)(); ///< Gives null for a class without a default constructor.
    void (*m_DeclareProperties)(cClass&);

    /// The class object, which is made and registered on first use.
    cClass& GetInstance() const;
};

template <class Class> tRef<cObject> CreateIfPossible()
{
    if constexpr (std::is_default_constructible_v<Class>)
        return MakeRef<Class>();
    else
        return {};
}

/// Gives a class derived from cObject a class object of its own. What follows the line is public.
///
///     class cLamp : public cNamedObject
///     {
///         DECLARE_CLASS(cLamp, cNamedObject);
///         static void DeclareProperties(cClass& type); // if it has any
///
/// A class can be found by name only after its StaticClass has been called.
#define DECLARE_CLASS(Class, Parent)                                                                                   \
public:                                                                                                                \
    static const cClassDescription& Describe()                                                                         \
    {                                                                                                                  \
        static const cClassDescription description{#Class, &Parent::Describe(), CreateIfPossible<Class>,               \
                                                   Class::DeclareProperties};                                          \
        return description;                                                                                            \
    }                                                                                                                  \
    static cClass& StaticClass()                                                                                       \
    {                                                                                                                  \
        return Describe().GetInstance();                                                                               \
    }                                                                                                                  \
    const cClass& GetClass() const override                                                                            \
    {                                                                                                                  \
        return StaticClass();                                                                                          \
    }                                                                                                                  \
    static_assert(std::is_base_of_v<cObject, Parent>)

struct cCopyContext
{
    /// An object property whose sharing mask has one of these bits is shared by the copy instead of cloned.
    uint32_t m_Mode = 0;
};

/// An object that knows its class, and through it can be copied, written and read without knowledge of its type.
/// Objects that properties refer to are held by tRef.
class cObject : public cCountedRoot
{
public:
    static const cClassDescription& Describe();
    static cClass& StaticClass() { return Describe().GetInstance(); }
    static void DeclareProperties(cClass&) {}

    virtual const cClass& GetClass() const { return StaticClass(); }

    /// For an object to complete itself after a collection has read it.
    virtual void Initialize() {}

    /// Writes the properties to the context's section, or reads them from it.
    virtual void Serialize(const cSerializeContext& context);

    virtual tRef<cObject> Clone(const cCopyContext& context) const;

    /// The destination must be of this object's class, or of a subclass.
    virtual void CopyProperties(const cCopyContext& context, cObject& destination) const;
};

/// An object that points at another, which it does not own.
class cObjectPtr : public cObject
{
public:
    cObject* m_Object = nullptr;
};
