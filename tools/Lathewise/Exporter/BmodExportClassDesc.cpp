#include "tools/Lathewise/Exporter/BmodExportClassDesc.h"

#include "tools/Lathewise/Exporter/BmodExport.h"
#include "tools/Lathewise/Exporter/ResourceStrings.h"

#include <new>

std::unique_ptr<cSceneExporter> cBmodExportClassDesc::Create() const
{
    return std::unique_ptr<cSceneExporter>(new (std::nothrow) cBmodExport);
}

const char* cBmodExportClassDesc::ClassName() const
{
    return GetResourceString(eResourceString::ClassName);
}

const char* cBmodExportClassDesc::Category() const
{
    return GetResourceString(eResourceString::Category);
}
