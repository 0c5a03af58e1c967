#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Materials/Material.h"

#include <unordered_map>

/// Shares the materials that are made of one texture and one material file, such as those of lens flares.
class cMaterialServer : public tSingleton<cMaterialServer>
{
public:
    /// The material belongs to the server, and lives as long. Case counts in both paths. Null if there is no such
    /// texture; throws as cMaterial::Load does. Either way, a later request tries again.
    cMaterial* GetMaterial(const CString& texturePath, const CString& materialPath);

private:
    std::unordered_map<CString, tRef<cMaterial>> m_Materials;
};
