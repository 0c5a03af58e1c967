#pragma once

#include "game/Effects/Parameters/VarSection.h"

class cTexture;

/// A part of a texture, in texture coordinates. It starts as the whole.
struct cTextureCell
{
    tVec2<float> m_TopLeft;
    tVec2<float> m_Size = Vec2One;
};

/// Cuts a texture into equal frames, row by row. As a member of its definition, it declares `TextureNum`, `UVColumn`
/// and `UVRow` in its place.
class cFrameGrid
{
public:
    explicit cFrameGrid(Effect::cVarSection& parameters);

    /// The frame at a position as SequenceFrame takes it. Cells are whole texels, so some may be left over at the right
    /// and at the bottom.
    cTextureCell GetCell(const cTexture& texture, float position) const;

private:
    const Effect::cVarInt& m_TextureNum;
    const Effect::cVarInt& m_UVColumn;
    const Effect::cVarInt& m_UVRow;
};
