#pragma once

#include "COMMON/Platform/Os/ObjectMemory.h"

#include <cstddef>
#include <new>
#include <type_traits>

/// Identifies a class for cRoot::IsKindOf. Only equality means anything, and only within one run.
using cKindToken = const struct cKindTag*;

struct cKindTag
{
};

/// Gives a class a kind of its own. It stands first in the class, and names the class and its kind parents:
///
///     class cShip : public cMobileEntity
///     {
///         DECLARE_KIND(cShip, cMobileEntity);
///
/// The kind parent is usually the base class, but may be one further up. What follows the line is public.
#define DECLARE_KIND(Class, ...)                                                                                       \
    bool HasKind(cKindToken kind) const override                                                                       \
    {                                                                                                                  \
        return IsInKindList(kind);                                                                                     \
    }                                                                                                                  \
    static inline cKindTag m_KindTag;                                                                                  \
                                                                                                                       \
public:                                                                                                                \
    static constexpr cKindToken StaticKind()                                                                           \
    {                                                                                                                  \
        return &m_KindTag;                                                                                             \
    }                                                                                                                  \
    static bool IsInKindList(cKindToken kind)                                                                          \
    {                                                                                                                  \
        return kind == StaticKind() || IsInAnyKindList<__VA_ARGS__>(kind);                                             \
    }                                                                                                                  \
    using cKindOwner = Class

template <class... Parents> bool IsInAnyKindList(cKindToken kind)
{
    return (Parents::IsInKindList(kind) || ...);
}

/// The base of the system's polymorphic classes: one way to end an object's life, and a fast test of its class.
/// A class without DECLARE_KIND answers as its nearest base that has one.
class cRoot
{
public:
    using cKindOwner = cRoot;

    virtual ~cRoot() = default;

    // Every object of the system lives in the object memory, which a large game visits with fewer page walks than
    // the ordinary heap. A virtual destructor hands the delete the size of the object's own class.
    static void* operator new(std::size_t size) { return Os::ObjectMemory::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t alignment)
    {
        return alignment > ALIGNMENT ? ::operator new(size, alignment) : Os::ObjectMemory::Allocate(size);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* object, std::size_t size) noexcept { Os::ObjectMemory::Free(object, size); }
    static void operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept
    {
        if (alignment > ALIGNMENT)
            ::operator delete(object, alignment);
        else
            Os::ObjectMemory::Free(object, size);
    }
    static void operator delete(void*, void*) noexcept {}

    /// Gives up the caller's hold on the object. Unless the class counts references, that is DeleteSelf.
    virtual void Release();

    /// Deletes the object. Classes that must first leave a list or tell someone override it.
    virtual void DeleteSelf();

    /// The root's kind is the null token, and every object is of it.
    static constexpr cKindToken StaticKind() { return nullptr; }
    static bool IsInKindList(cKindToken kind) { return kind == nullptr; }

    bool IsKindOf(cKindToken kind) const { return HasKind(kind); }

    template <class T> bool IsKindOf() const
    {
        static_assert(std::is_same_v<typename T::cKindOwner, std::remove_const_t<T>>, "The class lacks DECLARE_KIND");
        return HasKind(T::StaticKind());
    }

private:
    static constexpr std::align_val_t ALIGNMENT{Os::ObjectMemory::ALIGNMENT};

    virtual bool HasKind(cKindToken kind) const { return IsInKindList(kind); }
};

/// The object as a T; null if it is null or of another kind.
template <class T> T* KindCast(cRoot* object)
{
    return object && object->IsKindOf<T>() ? static_cast<T*>(object) : nullptr;
}

template <class T> const T* KindCast(const cRoot* object)
{
    return object && object->IsKindOf<T>() ? static_cast<const T*>(object) : nullptr;
}

/// For a std::unique_ptr whose object must end through DeleteSelf.
struct cDeleteSelf
{
    void operator()(cRoot* object) const { object->DeleteSelf(); }
};
