#pragma once

#include "COMMON/Platform/Os/SharedLibrary.h"
#include "tools/Lathewise/HostApi/ClassDescriptor.h"

#include <string>

/// A plug-in, loaded for as long as this object lives. What it has made must go first.
class cPluginLibrary
{
public:
    /// Throws when the file cannot be loaded or was built for another host.
    explicit cPluginLibrary(std::string path);

    /// Makes an object of the plug-in's first class of scene exporter; throws when it has none.
    std::unique_ptr<cSceneExporter> CreateExporter() const;

private:
    std::string m_Path;
    Os::cSharedLibrary m_Library;
};
