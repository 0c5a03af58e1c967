#include "game/Entities/Core/TypeModel.h"

#include "COMMON/Factory/BaseProduct.h"

cFileException TypeModelError(const cBaseProduct& type, const cFileException& modelError)
{
    // The data write file names with either slash; a message shows one.
    CString typeFile = type.GetName();
    CString modelFile = modelError.GetFileName();
    typeFile.Replace('\\', '/');
    modelFile.Replace('\\', '/');
    return {typeFile, "its model " + modelFile + " cannot be read: " + modelError.GetDetail()};
}
