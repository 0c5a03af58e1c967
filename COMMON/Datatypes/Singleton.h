#pragma once

#include "COMMON/Datatypes/AtExit.h"

/// The base of a class with one program-wide object, which is made on first use and destroyed by AtExitRun:
///
///     class cTextServer : public tSingleton<cTextServer>
///
/// Singletons that its constructor uses outlive it. While it is being constructed or destroyed, Get returns it as it
/// is. Make and destroy it on the main thread. A class with a private constructor adds `friend tSingleton;`.
template <class T> class tSingleton
{
public:
    tSingleton(const tSingleton&) = delete;
    tSingleton& operator=(const tSingleton&) = delete;

    static T& Get()
    {
        if (!m_Instance)
            Create();
        return *GetIfExists();
    }

    /// The same, for classes whose own `Get` hides the one above.
    static T& GetInstance() { return Get(); }

    static bool Exists() { return m_Instance != nullptr; }
    static T* GetIfExists() { return static_cast<T*>(m_Instance); }

    /// The next Get makes a new one.
    static void Destroy() { delete GetIfExists(); }

protected:
    tSingleton()
    {
        if (m_IsCreating)
            m_Instance = this;
        m_IsCreating = false;
    }

    ~tSingleton()
    {
        if (m_Instance == this)
            m_Instance = nullptr;
    }

private:
    static void Create()
    {
        m_IsCreating = true;
        m_Instance = new T();
        AtExitRegister(Destroy);
    }

    static inline tSingleton* m_Instance = nullptr;
    static inline bool m_IsCreating = false; ///< Tells the one object from others that a test or a tool makes.
};
