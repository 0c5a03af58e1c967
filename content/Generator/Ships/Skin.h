#pragma once

#include "content/Generator/Meshes/Solid.h"
#include "content/Generator/Pictures/Canvas.h"

/// Paint on whatever armour lies inside a box, or inside its mirror image.
struct cStripe
{
    Point3 m_Low;
    Point3 m_High;
    frgba m_Color;
    float m_Sweep = 0; ///< How far back the box slides for each unit to the side, which makes a chevron.
};

/// The texture of a solid. Every face has a patch of its own, so plates follow its edges and shadows can be painted in.
class cSkin
{
public:
    /// Lays the faces out on a square of that many pixels, as large as they fit. The solid must outlive the skin.
    cSkin(const cSolid& solid, int size);

    tVec2<float> GetTextureCoords(size_t face, size_t corner) const;

    /// Alpha tells how far a pixel shines by itself.
    cCanvas Paint(const std::vector<cStripe>& stripes) const;

private:
    /// A face in its own plane, in the solid's units.
    struct cPatch
    {
        explicit cPatch(const cFace& face);

        Point3 m_Origin;
        Point3 m_Right;
        Point3 m_Down;
        std::vector<cSpot> m_Corners;
        cSpot m_Size;
        tVec2<int> m_Place; ///< The pixel at which the origin lies.
    };

    tVec2<int> GetPixelSize(const cPatch& patch) const;
    bool Pack(const std::vector<cPatch*>& tallestFirst);
    void PaintPatch(cCanvas& picture, size_t face, const auto& paintPixel) const;

    const cSolid& m_Solid;
    int m_Size;
    float m_PixelsPerUnit = 0;
    std::vector<cPatch> m_Patches; ///< By face.
};
