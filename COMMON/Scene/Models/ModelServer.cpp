#include "COMMON/Scene/Models/ModelServer.h"

#include "COMMON/Scene/Models/BMODLoader.h"

const cModel& cModelServer::GetModel(const CString& fileName) const
{
    return cBMODLoader::GetPrototype(cDynamicModel::StaticKind(), fileName);
}
