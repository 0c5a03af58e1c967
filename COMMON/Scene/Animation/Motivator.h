#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Scene/Animation/BaseMotivator.h"
#include "COMMON/Scene/Animation/Mover.h"

/// The part of a node, camera, light or flare that owns its mover and is driven by it.
class cMotivator
{
public:
    cMover* GetMover() const { return m_Mover.get(); }
    void SetMover(std::unique_ptr<cMover> mover);
    void DeleteMover() { m_Mover.reset(); }

    /// Takes the hidden flag, and a mover made from the prototype if there is one.
    void TakeBaseMover(const cBaseMotivator& base);

    bool IsHidden() const { return m_Hidden; }
    virtual void SetHidden(bool hidden) { m_Hidden = hidden; }

    /// Only nodes play animations.
    virtual void SetFrame([[maybe_unused]] int animation, [[maybe_unused]] float time, [[maybe_unused]] float weight) {}

    virtual void SetLocalMatrix(const mat4x4& local) = 0;
    virtual void OnTransformChanged() = 0;

protected:
    cMotivator() = default;
    virtual ~cMotivator() = default;

    void CopyTo(cMotivator& other) const;

private:
    std::unique_ptr<cMover> m_Mover;
    bool m_Hidden = false;
};
