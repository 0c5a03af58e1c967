#pragma once

class cAnimationPlan;
class cChunkWriter;
struct cExportListItem;

/// An ASEC chunk for each segment, with a track for each of the item's animated channels.
void WriteSegmentChunks(cChunkWriter& out, const cAnimationPlan& plan, const cExportListItem& item);

/// The ASEL chunk: the segments' lengths and names.
void WriteSegmentListChunk(cChunkWriter& out, const cAnimationPlan& plan);
