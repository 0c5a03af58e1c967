#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Factory/BaseProduct.h"

/// Owns the type definitions that have been loaded, until the program ends. The case of ASCII letters does not count
/// in their names. cFactory::GetBaseByName fills it.
class cBaseServer : public tSingleton<cBaseServer>
{
public:
    /// Of several under one name, the first is found.
    cBaseProduct& Add(std::string_view name, std::unique_ptr<cBaseProduct> base);

    /// Null if there is none.
    cBaseProduct* Find(std::string_view name) const;

private:
    tHashMap<std::unique_ptr<cBaseProduct>> m_Bases;
};
