#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"

/// A new live object of the type definition of that name, with a new identifier and finished. Throws cException
/// when the definition cannot be had or makes something else.
template <class T> T* CreateFromType(const CString& typeName)
{
    tProductPtr<> product = cFactory::Get().CreateProduct(typeName);
    if (!KindCast<T>(product.get()))
        throw cException("The type '" + typeName + "' does not make what a campaign rebuilds from it");
    T* made = static_cast<T*>(product.release());
    made->FinishCreation();
    return made;
}
