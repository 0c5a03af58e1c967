#pragma once

#include "game/Effects/Kinds/Fields/ModelSubEffect.h"

class cDynamic3dObject;

/// The base of the kinds whose model is one mesh that they write anew in every frame. The mesh is a row of like pieces,
/// of which a frame shows any number from the first on.
class cMeshSubEffect : public cModelSubEffect
{
public:
    cDynamic3dObject& GetMesh() const { return *m_Mesh; }

protected:
    /// What all meshes of a kind have in common.
    struct cMeshPlan
    {
        const char* m_ModelName;
        const char* m_MeshName;
        int m_PieceVertexCount;
        std::span<const int> m_PieceIndices; ///< Triangles, counted from the piece's first vertex.
    };

    using cModelSubEffect::cModelSubEffect;

    /// Replaces the model. It gets room for fewer pieces where 16-bit indices would not reach them all.
    void CreateMesh(const cMeshPlan& plan, int pieceCapacity, const cMaterial& material);
    int GetPieceCapacity() const { return m_PieceCapacity; }

    /// The vertices of that many pieces, in world axes and relative to the origin that ShowPieces then gives.
    std::span<cTexturedVertex> LockPieces(int count);

    /// Ends the lock. The mesh is drawn while a cube of that half size around the origin is on view.
    void ShowPieces(int count, const tVec3<float>& origin, float halfSize);

private:
    void WriteIndices();

    cMeshPlan m_Plan{};
    cDynamic3dObject* m_Mesh = nullptr; ///< The model owns it.
    int m_PieceCapacity = 0;
};
