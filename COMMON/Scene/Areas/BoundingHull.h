#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Scene/Areas/BaseBoundingHull.h"
#include "COMMON/Scene/Cameras/Visibility.h"

#include <array>

class cFustrum;
class cMaterialPass;

/// The volume of a model or a mesh object in world space. The getters bring it up to date.
class cBoundingHull
{
public:
    /// Corner i has the far x with bit 0 set, the far y with bit 1 and the far z with bit 2.
    std::array<tVec3<float>, 8> GetHullCorners();
    const sphere3& GetHullSphere() { return Current().m_Sphere; }

    /// The box along the world's axes that holds the corners.
    box3 GetHullBox();

    bool IsHullValid() const { return m_HullValid; }
    void InvalidateHull() { m_HullValid = false; }

    /// Ends in Transform.
    virtual void UpdateHull() = 0;

    /// By the sphere, and whatever the near and far distances are.
    eVisibility Classify(const cFustrum& view);

    /// Both make the hull valid. Translate moves it as it was last computed.
    void Transform(cBaseBoundingHull& base, const mat4x4& world);
    void Translate(const tVec3<float>& offset);

    void CopyTo(cBoundingHull& other) const { other = *this; }

    /// Has the outlines drawn at the end of the frame, under the view and projection that are set now.
    void QueueDebugDraw(const cMaterialPass* pass, bool box, bool sphere);

protected:
    ~cBoundingHull() = default;

private:
    const cBoundingHull& Current()
    {
        if (!m_HullValid)
            UpdateHull();
        return *this;
    }

    bool m_HullValid = false;
    sphere3 m_Sphere;

    // Every frame wants the sphere, and few want the corners: so only the first and the edges from it are kept.
    tVec3<float> m_FirstCorner;
    std::array<tVec3<float>, 3> m_Edges;
};
