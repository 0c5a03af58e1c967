#pragma once

#include <concepts>
#include <utility>

/// Holds one reference to a counted object: a cRefCounted, a cCountedRoot, or anything else with AddRef and Release.
/// The count is in the object, so a plain pointer can be made into a handle at any time.
template <class T> class tRef
{
public:
    tRef() = default;

    tRef(T* object) : m_Object(object)
    {
        if (m_Object)
            m_Object->AddRef();
    }

    tRef(const tRef& other) : tRef(other.m_Object) {}
    tRef(tRef&& other) noexcept : m_Object(other.Detach()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    tRef(tRef<U> other) : m_Object(other.Detach())
    {
    }

    ~tRef()
    {
        if (m_Object)
            m_Object->Release();
    }

    tRef& operator=(tRef other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }

    /// Hands the reference to the caller without releasing it.
    [[nodiscard]] T* Detach() { return std::exchange(m_Object, nullptr); }

    void Reset() { *this = tRef(); }

    T* Get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }

    bool operator==(const T* object) const { return m_Object == object; }
    template <class U> bool operator==(const tRef<U>& other) const { return m_Object == other.Get(); }

private:
    T* m_Object = nullptr;
};

/// Makes an object whose count starts at 0, and its first handle.
template <class T, class... Args> tRef<T> MakeRef(Args&&... arguments)
{
    return new T(std::forward<Args>(arguments)...);
}
