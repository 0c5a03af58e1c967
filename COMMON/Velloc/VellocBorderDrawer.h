#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec2.h"

class cIASection;
class cImage3d;
class cVellocControl;

/// Draws a frame around a rectangle of the virtual screen and a background in it, each flat or of tiled pictures.
class cVellocBorderDrawer
{
public:
    /// It draws nothing unless the block has a "BorderDrawer" block. The rectangle is the control's first, as of now.
    cVellocBorderDrawer(const cIASection* block, const cVellocControl& control);
    ~cVellocBorderDrawer();

    /// Rounds the size to whole tiles.
    void SetSize(float width, float height);
    tVec2<float> GetSize() const { return {m_Width, m_Height}; }

    void Draw() const;

    /// How far the frame's pictures reach beyond its rectangle to the left and above it, and to the right and below
    /// it; none for a flat frame.
    tVec2<float> GetRimBefore() const;
    tVec2<float> GetRimAfter() const;

    float m_X = 0;
    float m_Y = 0;
    tVec2<float> m_PosDelta; ///< As the description gives it. The drawer does not apply it.

private:
    void Read(const cIASection& block);
    void DrawOutline() const;
    void DrawCorners() const;
    void DrawEdges() const;
    void DrawBackground() const;

    float m_Width = 0;
    float m_Height = 0;
    bool m_bActive = false;
    bool m_bSimpleBackground = true;
    bool m_bSimpleBorder = true;
    argb m_BackgroundColor = ArgbWhite.WithAlpha(64);
    argb m_BorderColor = ArgbWhite.WithAlpha(192);
    tRef<cImage3d> m_pTopLeft, m_pTopRight, m_pBottomLeft, m_pBottomRight;
    tRef<cImage3d> m_pTop, m_pBottom, m_pLeft, m_pRight;
    tRef<cImage3d> m_pBackground;
};
