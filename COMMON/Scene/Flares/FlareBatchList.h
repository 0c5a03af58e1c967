#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Math/Vec4.h"
#include "COMMON/Platform/Gpu/Vertices.h"

#include <vector>

class cMaterial;
class cMaterialPass;

/// The flare quads of a frame, gathered by material.
class cFlareBatchList
{
public:
    cFlareBatchList();
    ~cFlareBatchList();

    /// The centre is as cCamera::Project gives it, and the half size in pixels.
    void AddQuad(cMaterial& material, const tVec4& center, float halfSize, argb color);

    /// Both empty the list.
    void Draw();
    void Clear();

private:
    struct cBatch
    {
        tRef<cMaterial> m_Material;
        std::vector<cTexturedScreenVertex> m_Vertices;
        float m_SmallestHalfSize = 0; ///< In pixels, of the quads gathered.
    };

    static void DrawMagnified(const cMaterialPass& pass, const cBatch& batch, uint32_t triangleCount);

    std::vector<cBatch> m_Batches;
};

struct cFlareBatchLists
{
    cFlareBatchList m_DepthTested; ///< Drawn before the occlusion markers.
    cFlareBatchList m_OnTop;       ///< Drawn last of all.
};
