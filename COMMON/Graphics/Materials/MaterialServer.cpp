#include "COMMON/Graphics/Materials/MaterialServer.h"

#include "COMMON/Graphics/Textures/TextureCache.h"

cMaterial* cMaterialServer::GetMaterial(const CString& texturePath, const CString& materialPath)
{
    const CString key = texturePath + materialPath;
    if (const auto known = m_Materials.find(key); known != m_Materials.end())
        return known->second.Get();

    const tRef<cTexture> texture = cGfxApi::GetTexture(texturePath);
    if (!texture)
        return nullptr;
    texture->ConvertFormat(ePixelFormat::A8R8G8B8);
    texture->CreateDeviceTextureDefault();

    const auto material = MakeRef<cMaterial>();
    material->Load(materialPath, texture);
    m_Materials.emplace(key, material);
    return material.Get();
}
