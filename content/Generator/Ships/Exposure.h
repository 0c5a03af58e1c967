#pragma once

#include "content/Generator/Meshes/Solid.h"

/// Tells how much of the sky a place on a solid can see, so that corners and gaps can be painted darker. It keeps a
/// depth picture of the solid from each of many directions.
class cExposure
{
public:
    explicit cExposure(const cSolid& solid);

    /// 1 in the open, 0 when shut in.
    float At(const Point3& point, const Point3& normal) const;

private:
    struct cView
    {
        /// Pixels to the right and down, and the height towards the viewer.
        Point3 Project(const Point3& point) const;
        void DrawTriangle(const Point3& a, const Point3& b, const Point3& c);

        Point3 m_Towards;
        Point3 m_Right; ///< These two are in pixels per unit.
        Point3 m_Down;
        std::vector<float> m_Heights;
    };

    float m_PixelSize = 0;
    std::vector<cView> m_Views;
};
