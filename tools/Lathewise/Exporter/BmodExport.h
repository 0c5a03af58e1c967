#pragma once

#include "tools/Lathewise/HostApi/SceneExporter.h"

/// The exporter of `.bmod` models. It keeps nothing from one export to the next.
class cBmodExport final : public cSceneExporter
{
public:
    int ExtCount() const override { return 1; }
    const char* Ext(int index) const override { return index == 0 ? "bmod" : ""; }
    const char* LongDesc() const override;
    const char* ShortDesc() const override;
    const char* AuthorName() const override;
    const char* CopyrightMessage() const override;
    unsigned Version() const override { return 200; }

    /// Fails when the file cannot be written, and also when it was written but a problem went to the log.
    /// A scene with nothing to export makes no file and counts as a success.
    int DoExport(const char* fileName, const cHostScene& scene, cHostInterface& host, bool suppressPrompts,
                 uint32_t options) override;
    bool SupportsOptions(int extension, uint32_t options) const override;
};
