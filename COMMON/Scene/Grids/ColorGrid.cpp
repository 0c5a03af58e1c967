#include "COMMON/Scene/Grids/ColorGrid.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/File.h"

#include <algorithm>

void cColorGrid::Init(const tVec3<int>& counts, const box3& box)
{
    m_Counts = counts;
    m_Box = box;
    m_Cells.assign(GetOffset(0, 0, counts.z), {});
    for (int axis = 0; axis < 3; ++axis)
        m_CellSize[axis] = counts[axis] > 0 ? box.Size()[axis] / static_cast<float>(counts[axis]) : 0;
}

size_t cColorGrid::GetOffset(int x, int y, int z) const
{
    return (static_cast<size_t>(z) * m_Counts.y + y) * m_Counts.x + x;
}

tVec3<float> cColorGrid::ToCells(const tVec3<float>& point) const
{
    tVec3<float> inCells;
    for (int axis = 0; axis < 3; ++axis)
        inCells[axis] = m_CellSize[axis] == 0 ? 0 : (point[axis] - m_Box.min[axis]) / m_CellSize[axis];
    return inCells;
}

void cColorGrid::AddSource(const tVec3<float>& position, argb color, float radius)
{
    m_Sources.push_back({position, {color.Blue(), color.Green(), color.Red()}, radius});
}

void cColorGrid::Rebuild()
{
    std::ranges::fill(m_Cells, cCell{});
    for (const cSource& source : m_Sources)
        Splat(source);
}

void cColorGrid::Splat(const cSource& source)
{
    const auto boundAt = [&](float offset) {
        const tVec3<float> inCells = ToCells(source.m_Position + Vec3One * offset);
        tVec3<int> bound;
        for (int axis = 0; axis < 3; ++axis)
            bound[axis] = std::clamp(FloatToInt(inCells[axis]), 0, m_Counts[axis]);
        return bound;
    };
    const tVec3<int> low = boundAt(-source.m_Radius);
    const tVec3<int> high = boundAt(source.m_Radius);

    for (int z = low.z; z < high.z; ++z)
    {
        for (int y = low.y; y < high.y; ++y)
        {
            for (int x = low.x; x < high.x; ++x)
                LightCell(x, y, z, source);
        }
    }
}

void cColorGrid::LightCell(int x, int y, int z, const cSource& source)
{
    const tVec3<float> corner = m_Box.min + tVec3<float>(tVec3<int>(x, y, z)) * m_CellSize;
    const float distance = Distance(corner, source.m_Position);
    if (!(distance < source.m_Radius))
        return;

    const float strength = 1 - distance / source.m_Radius;
    cCell& cell = m_Cells[GetOffset(x, y, z)];
    for (size_t i = 0; i < cell.size(); ++i)
        cell[i] = static_cast<uint8_t>(std::min(255, cell[i] + FloatToInt(source.m_Color[i] * strength)));
}

argb cColorGrid::Sample(const tVec3<float>& point) const
{
    if (m_Cells.empty())
        return ArgbBlack;

    const tVec3<float> inCells = ToCells(point);
    tVec3<int> low;
    tVec3<int> high;
    tVec3<float> share;
    for (int axis = 0; axis < 3; ++axis)
    {
        const int last = m_Counts[axis] - 1;
        low[axis] = std::clamp(FloatToInt(inCells[axis]), 0, last);
        high[axis] = std::min(low[axis] + 1, last);
        share[axis] = std::clamp(inCells[axis] - static_cast<float>(low[axis]), 0.0f, 1.0f);
    }

    const auto cellAt = [&](int x, int y, int z) {
        const cCell& cell = m_Cells[GetOffset(x, y, z)];
        return tVec3<float>(cell[2], cell[1], cell[0]);
    };
    const auto rowAt = [&](int y, int z) { return Lerp(cellAt(low.x, y, z), cellAt(high.x, y, z), share.x); };
    const auto layerAt = [&](int z) { return Lerp(rowAt(low.y, z), rowAt(high.y, z), share.y); };

    const tVec3<float> color = Lerp(layerAt(low.z), layerAt(high.z), share.z);
    return {255, FloatToInt(color.x), FloatToInt(color.y), FloatToInt(color.z)};
}

void cColorGrid::Load(const CString& fileName)
{
    const cByteBuffer bytes = cFile::LoadWhole(fileName);
    cByteReader reader(bytes, fileName);
    Read(reader);
}

void cColorGrid::Read(cByteReader& reader)
{
    const auto counts = reader.Read<tVec3<int>>();
    const auto box = reader.Read<box3>();

    size_t cellCount = 1;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (counts[axis] < 1)
            reader.Fail("The colour grid has no cells");
        if (!std::isfinite(box.Size()[axis]))
            reader.Fail("The colour grid's box is not finite");
        reader.RequireElements(cellCount, counts[axis] * sizeof(cCell));
        cellCount *= counts[axis];
    }

    std::vector<cCell> cells = reader.ReadArray<cCell>(cellCount);
    Init(counts, box);
    m_Cells = std::move(cells);
}

void cColorGrid::Save(const CString& fileName) const
{
    cByteWriter writer;
    writer.Write(m_Counts);
    writer.Write(m_Box);
    writer.WriteArray(m_Cells);
    cFile::SaveWhole(fileName, writer.GetBytes());
}
