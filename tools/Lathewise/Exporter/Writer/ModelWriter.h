#pragma once

#include "tools/Lathewise/Exporter/AnimationPlan.h"
#include "tools/Lathewise/Exporter/BmodBox.h"
#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"

#include <random>

/// Writes a whole model: the tree of objects, and after it the lists that they refer to.
class cModelWriter
{
public:
    cModelWriter(cBmodExportState& state, const cHostScene& scene, const cExportList& exportList, cChunkWriter& out);

    /// Throws when the scene holds more of something than the format can number.
    void Write();

private:
    void WriteModel();

    /// Writes the item with all that hangs below it, unless it is of a kind that has no chunk.
    void WriteBmodNode(const cExportListItem& item, const mat4x4& parentOffset);
    void WriteFieldsAndTracks(const cExportListItem& item);
    void WritePlacement(const cHostNode& node);
    void WriteMeshes(const cSceneEntry& entry, const mat4x4& parentOffset);
    void WriteBox(std::string_view tag, const cBmodBox& box);
    void WriteBoneList();

    cBmodExportState& m_State;
    const cExportList& m_ExportList;
    cChunkWriter& m_Out;
    HostTime m_Now;
    cAnimationPlan m_Animation;
    std::mt19937 m_StampNumbers;
    cBmodBox m_ObjectBox; ///< Of the shape that was written last.
    cBmodBox m_ModelBox;
};
