#include "game/Effects/Kinds/FrameGrid.h"

#include "game/Effects/Kinds/EffectSkin.h"

#include <algorithm>

namespace
{
constexpr Effect::tVarRange<int> AT_LEAST_ONE{.m_Min = 1};

/// The share of a texture's edge that each of that many cells takes.
float GetCellShare(uint32_t texels, int cellCount)
{
    return static_cast<float>(texels / cellCount) / static_cast<float>(texels);
}
} // namespace

cFrameGrid::cFrameGrid(Effect::cVarSection& parameters)
    : m_TextureNum(parameters.AddInt("TextureNum", 1, AT_LEAST_ONE)),
      m_UVColumn(parameters.AddInt("UVColumn", 1, AT_LEAST_ONE)),
      m_UVRow(parameters.AddInt("UVRow", 1, AT_LEAST_ONE))
{
}

cTextureCell cFrameGrid::GetCell(const cTexture& texture, float position) const
{
    // Only reading keeps the counts in range, and the editor sets them too.
    const int columns = std::max(m_UVColumn.Get(), 1);
    const int rows = std::max(m_UVRow.Get(), 1);
    const int frame = SequenceFrame(std::max(m_TextureNum.Get(), 1), position);

    const tVec2<float> place(static_cast<float>(frame % columns), static_cast<float>(frame / columns % rows));
    const tVec2<float> size(GetCellShare(texture.GetWidth(), columns), GetCellShare(texture.GetHeight(), rows));
    return {place * size, size};
}
