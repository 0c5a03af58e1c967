#include "tools/Lathewise/PluginLibrary.h"

#include "COMMON/Datatypes/Exception.h"

cPluginLibrary::cPluginLibrary(std::string path) : m_Path(std::move(path)), m_Library(m_Path)
{
    if (m_Library.GetFunction<decltype(LibVersion)>("LibVersion")() != HOST_API_VERSION)
        throw cException(m_Path + " was built for another version of this program");
}

std::unique_ptr<cSceneExporter> cPluginLibrary::CreateExporter() const
{
    const int classCount = m_Library.GetFunction<decltype(LibNumberClasses)>("LibNumberClasses")();
    for (int index = 0; index < classCount; ++index)
    {
        const cClassDescriptor* descriptor = m_Library.GetFunction<decltype(LibClassDesc)>("LibClassDesc")(index);
        if (!descriptor || descriptor->SuperClassID() != eSuperClass::SceneExporter || !descriptor->OkToCreate())
            continue;
        if (std::unique_ptr<cSceneExporter> exporter = descriptor->Create())
            return exporter;
    }
    throw cException(m_Path + " offers no scene exporter");
}
