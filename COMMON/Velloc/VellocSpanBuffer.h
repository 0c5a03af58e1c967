#pragma once

#include "COMMON/Math/Vec2.h"
#include "COMMON/Nomfc/CString.h"

#include <span>
#include <vector>

class c3dObject;
class cScene;

/// Tells who owns each point of the virtual screen, as a short list of spans for every row. What is added takes only
/// points that nobody owns yet, and is clipped to the screen.
class cVellocSpanBuffer
{
public:
    static constexpr int NOBODY = -1;

    cVellocSpanBuffer();

    int GetValueAt(float x, float y) const;

    /// The columns from `start` up to but not including `end`.
    void AddSpan(int start, int end, int row, int value);
    void AddRectangle(float x, float y, float width, float height, int value);
    void AddDisc(float centerX, float centerY, float radius, int value);

    /// It must be convex. One that runs clockwise on the screen, or has a point that is not finite, adds nothing.
    void AddPolygon(std::span<const tVec2<float>> points, int value);

    /// The triangles of the object as the scene's camera sees them.
    void AddProjectedMesh(const c3dObject& object, int value, const cScene& scene);

    void AddBuffer(const cVellocSpanBuffer& other);
    void Clear();

    /// For debugging: raw rows of three bytes a point, each the low byte of its value. Throws what cFile throws.
    void WriteImage(const CString& fileName) const;

private:
    struct cSpan
    {
        int m_Start;
        int m_End;
        int m_Value;
    };

    /// Its spans run from left to right, and none is empty or overlaps another.
    struct cRow
    {
        void Insert(cSpan span);

        std::vector<cSpan> m_Spans;
    };

    std::vector<cRow> m_Rows;
};
