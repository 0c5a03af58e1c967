#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Math/Vec4.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Flares/LitTexels.h"

#include <vector>

class cMaterial;
class cMaterialPass;

/// The flare quads of a frame, gathered by material.
class cFlareBatchList
{
public:
    enum class eDepth
    {
        Tested,
        Ignored ///< For quads at the near plane, which lie in front of everything drawn.
    };

    explicit cFlareBatchList(eDepth depth);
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
        float m_SmallestHalfSize = 0;  ///< In pixels, of the quads gathered.
        std::vector<cLitTexels> m_Lit; ///< For each pass, of its first stage's texture, once drawn without levels.
    };

    static void DrawMagnified(const cMaterialPass& pass, const cBatch& batch, cLitTexels& lit, uint32_t triangleCount);
    static void DrawLitPieces(const cBatch& batch, cLitTexels& lit);

    eDepth m_Depth;
    std::vector<cBatch> m_Batches;
};

struct cFlareBatchLists
{
    cFlareBatchList m_DepthTested{cFlareBatchList::eDepth::Tested}; ///< Drawn before the occlusion markers.
    cFlareBatchList m_OnTop{cFlareBatchList::eDepth::Ignored};      ///< Drawn last of all.
};
