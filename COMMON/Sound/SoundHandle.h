#pragma once

#include "COMMON/Datatypes/Ref.h"

#include <utility>

/// Creates an effect and is its user's hold on it. Letting go of the handle stops the effect, unless
/// ReleaseWhenDone was called; the engine's worker frees it. A handle may outlive the engine.
///
///     auto speech = tSoundHandle<cSoundEffect>::Create("speech/hello.mp2", 80, SOUND_STREAMED, 0, "Speech");
///     speech->Play();
///     speech.ReleaseWhenDone();
template <class Effect> class tSoundHandle
{
public:
    /// Takes the arguments of the effect's constructor. The handle is never empty, even with sound off.
    template <class... Arguments> static tSoundHandle Create(const Arguments&... arguments)
    {
        tSoundHandle handle;
        handle.m_Effect = tRef<Effect>(new Effect(arguments...));
        Effect::Enlist(handle.m_Effect);
        return handle;
    }

    tSoundHandle() = default;
    ~tSoundHandle() { Stop(); }

    tSoundHandle(tSoundHandle&&) noexcept = default;

    template <std::derived_from<Effect> Derived>
    tSoundHandle(tSoundHandle<Derived>&& other) noexcept : m_Effect(std::move(other.m_Effect))
    {
    }

    tSoundHandle& operator=(tSoundHandle other) noexcept
    {
        std::swap(m_Effect, other.m_Effect);
        return *this;
    }

    /// Has the effect stopped and freed, and empties the handle.
    void Stop()
    {
        if (const auto effect = std::exchange(m_Effect, nullptr))
            effect->Stop();
    }

    /// Lets the effect play to its end before it is freed, and empties the handle.
    void ReleaseWhenDone()
    {
        if (const auto effect = std::exchange(m_Effect, nullptr))
            effect->ReleaseWhenDone();
    }

    explicit operator bool() const { return m_Effect != nullptr; }
    Effect* operator->() const { return m_Effect.Get(); }
    Effect& operator*() const { return *m_Effect; }

private:
    template <class> friend class tSoundHandle;

    tRef<Effect> m_Effect; ///< Shared with the engine.
};
