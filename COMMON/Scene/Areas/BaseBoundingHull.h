#pragma once

#include "COMMON/Math/Box3.h"
#include "COMMON/Math/Sphere3.h"

/// The box around a mesh or a model in its own space, computed when it is first asked for.
class cBaseBoundingHull
{
public:
    const box3& GetBounds()
    {
        if (!m_BoundsValid)
            ComputeBounds();
        return m_Bounds;
    }

    /// The sphere through the box's corners.
    sphere3 GetBoundingSphere()
    {
        const box3& box = GetBounds();
        return {box.Center(), Distance(box.Center(), box.min)};
    }

    void SetBounds(const box3& bounds)
    {
        m_Bounds = bounds;
        m_BoundsValid = true;
    }

    bool AreBoundsValid() const { return m_BoundsValid; }
    void InvalidateBounds() { m_BoundsValid = false; }

    /// Ends in SetBounds.
    virtual void ComputeBounds() = 0;

protected:
    ~cBaseBoundingHull() = default;

private:
    box3 m_Bounds;
    bool m_BoundsValid = false;
};
