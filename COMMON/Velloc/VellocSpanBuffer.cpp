#include "COMMON/Velloc/VellocSpanBuffer.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/File.h"

#include <algorithm>

namespace
{
using cPoint = tVec2<float>;

constexpr int COLUMN_COUNT = static_cast<int>(cGfxApi::VirtualWidth);
constexpr int ROW_COUNT = static_cast<int>(cGfxApi::VirtualHeight);

/// A disc is walked point by point, so its size must have an end.
constexpr float MAX_DISC_RADIUS = 32768;

/// Follows one side of a convex polygon down from its top point.
class cEdgeTracker
{
public:
    cEdgeTracker(std::span<const cPoint> points, size_t top, bool forward)
        : m_Points(points), m_Step(forward ? 1 : points.size() - 1), m_From(top), m_To(top)
    {
    }

    /// The first column at or right of the side. Heights must not decrease, and must lie above the bottom point.
    int GetColumnAt(float y)
    {
        while (m_Points[m_To].y <= y)
            m_From = std::exchange(m_To, (m_To + m_Step) % m_Points.size());

        const cPoint from = m_Points[m_From];
        const cPoint to = m_Points[m_To];
        return FloatToInt(std::ceil(from.x + (double{y} - from.y) * (double{to.x} - from.x) / (double{to.y} - from.y)));
    }

private:
    std::span<const cPoint> m_Points;
    size_t m_Step;
    size_t m_From;
    size_t m_To;
};

bool IsFinite(const cPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}
} // namespace

void cVellocSpanBuffer::cRow::Insert(cSpan span)
{
    for (size_t i = 0; i < m_Spans.size() && span.m_Start < span.m_End; ++i)
    {
        const cSpan held = m_Spans[i];
        if (span.m_Start < held.m_Start)
            m_Spans.insert(m_Spans.begin() + i++, {span.m_Start, std::min(span.m_End, held.m_Start), span.m_Value});
        span.m_Start = std::max(span.m_Start, held.m_End);
    }
    if (span.m_Start < span.m_End)
        m_Spans.push_back(span);
}

cVellocSpanBuffer::cVellocSpanBuffer() : m_Rows(ROW_COUNT) {}

int cVellocSpanBuffer::GetValueAt(float x, float y) const
{
    const int row = FloatToInt(y);
    const int column = FloatToInt(x);
    if (row < 0 || row >= ROW_COUNT)
        return NOBODY;

    for (const cSpan& span : m_Rows[row].m_Spans)
    {
        if (column >= span.m_Start && column < span.m_End)
            return span.m_Value;
    }
    return NOBODY;
}

void cVellocSpanBuffer::AddSpan(int start, int end, int row, int value)
{
    if (row >= 0 && row < ROW_COUNT)
        m_Rows[row].Insert({std::max(start, 0), std::min(end, COLUMN_COUNT), value});
}

void cVellocSpanBuffer::AddRectangle(float x, float y, float width, float height, int value)
{
    const cPoint corners[] = {{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}};
    AddPolygon(corners, value);
}

void cVellocSpanBuffer::AddPolygon(std::span<const cPoint> points, int value)
{
    if (points.empty() || !std::ranges::all_of(points, IsFinite))
        return;

    const auto top = std::ranges::min_element(points, {}, &cPoint::y);
    const float bottom = std::ranges::max_element(points, {}, &cPoint::y)->y;
    cEdgeTracker left(points, top - points.begin(), true);
    cEdgeTracker right(points, top - points.begin(), false);

    // The first whole height inside the polygon fills the row in which its top lies, which may be the one above.
    const int firstHeight = FloatToInt(std::ceil(std::max(top->y, 0.0f)));
    const int rowShift = firstHeight - FloatToInt(std::max(top->y, 0.0f));
    for (int height = firstHeight; height - rowShift < ROW_COUNT && static_cast<float>(height) < bottom; ++height)
    {
        const auto y = static_cast<float>(height);
        AddSpan(left.GetColumnAt(y), right.GetColumnAt(y), height - rowShift, value);
    }
}

void cVellocSpanBuffer::AddProjectedMesh(const c3dObject& object, int value, const cScene& scene)
{
    const auto project = [&](const tVec3<float>& point) {
        const tVec3<float> pixel = scene.ProjectToScreen(object.GetWorldMatrix().TransformPoint(point));
        return cPoint(pixel.x * cGfxApi::InvScaleX, pixel.y * cGfxApi::InvScaleY);
    };

    cBase3dObject& mesh = *object.GetBase();
    for (size_t first = 0; first < mesh.GetIndexBuffer().GetCount(); first += 3)
    {
        if (const std::optional<tTriangle<float>> triangle = mesh.GetTriangle(first))
            AddPolygon(std::array{project(triangle->p0), project(triangle->p1), project(triangle->p2)}, value);
    }
}

void cVellocSpanBuffer::AddDisc(float centerX, float centerY, float radius, int value)
{
    const auto addRows = [&](int halfWidth, int distance) {
        const int start = FloatToInt(centerX - static_cast<float>(halfWidth));
        const int end = FloatToInt(centerX + static_cast<float>(halfWidth));
        AddSpan(start, end, FloatToInt(centerY + static_cast<float>(distance)), value);
        AddSpan(start, end, FloatToInt(centerY - static_cast<float>(distance)), value);
    };

    // The midpoint method: one eighth of the circle gives the others by symmetry.
    radius = std::min(radius, MAX_DISC_RADIUS);
    int x = FloatToInt(radius);
    int error = 0;
    int inwardStep = FloatToInt(2 * radius - 1);
    for (int y = 0; y <= x;)
    {
        addRows(x, y);
        error += 2 * y + 1;
        ++y;
        if (inwardStep < 2 * error)
        {
            addRows(y, x--);
            error -= inwardStep;
            inwardStep -= 2;
        }
    }
}

void cVellocSpanBuffer::AddBuffer(const cVellocSpanBuffer& other)
{
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        for (const cSpan& span : other.m_Rows[row].m_Spans)
            m_Rows[row].Insert(span);
    }
}

void cVellocSpanBuffer::Clear()
{
    for (cRow& row : m_Rows)
        row.m_Spans.clear();
}

void cVellocSpanBuffer::WriteImage(const CString& fileName) const
{
    constexpr int BYTES_PER_POINT = 3;
    std::vector<std::byte> picture(ROW_COUNT * COLUMN_COUNT * BYTES_PER_POINT);
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        for (const cSpan& span : m_Rows[row].m_Spans)
        {
            std::fill_n(&picture[(row * COLUMN_COUNT + span.m_Start) * BYTES_PER_POINT],
                        (span.m_End - span.m_Start) * BYTES_PER_POINT, static_cast<std::byte>(span.m_Value));
        }
    }
    cFile::SaveWhole(fileName, picture);
}
