#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Scene/Models/BMODLoader.h"

#include <memory>

class cBaseProduct;

/// The error for a model that a type definition names and that cannot be read: it names the type's own file, where
/// the model is asked for (the name that the type keeps), before the model's file and its fault.
cFileException TypeModelError(const cBaseProduct& type, const cFileException& modelError);

/// Loads the model that a type definition names, and tells a fault as TypeModelError does.
template <std::derived_from<cModel> Kind = cDynamicModel>
std::unique_ptr<Kind> LoadTypeModel(const cBaseProduct& type, const CString& fileName)
{
    try
    {
        return cBMODLoader::Load<Kind>(fileName);
    }
    catch (const cFileException& error)
    {
        throw TypeModelError(type, error);
    }
}
