#pragma once

#include "tools/Lathewise/HostApi/ClassDescriptor.h"

/// Presents `cBmodExport` to the host.
class cBmodExportClassDesc final : public cClassDescriptor
{
public:
    bool IsPublic() const override { return true; }
    std::unique_ptr<cSceneExporter> Create() const override;
    const char* ClassName() const override;
    eSuperClass SuperClassID() const override { return eSuperClass::SceneExporter; }
    cClassId ClassID() const override { return {0x64EB6816, 0x58012F2D}; }
    const char* Category() const override;
};
