#pragma once

#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Graphics/Materials/MaterialSource.h"

class cIAItem;
class cIASection;

/// Turns the tree of a material file into passes, for cMaterial::Load. Throws a cFileException for what lies
/// outside the format.
class cMaterialReader
{
public:
    /// The source may be null.
    cMaterialReader(CString path, std::span<const tRef<cTexture>> textures, const cMaterialSource* source);

    std::vector<cMaterialPass> ReadPasses(const cIASection& root) const;

private:
    cMaterialPass ReadPass(const cIASection& section) const;
    void ReadRenderStates(const cIASection& section, cMaterialPass& pass) const;
    void ReadColors(const cIASection& section, cMaterialPass& pass) const;
    cMaterialLayer ReadLayer(const cIASection& section, size_t position) const;
    tRef<cTexture> FindTexture(int32_t textureSource) const;
    void ReadVertexFormat(const cIASection& section, std::vector<uint32_t>& declaration) const;
    tRef<cVertexShader> ReadVertexShader(const cIASection& section, std::span<const uint32_t> declaration) const;

    /// Null if the key is absent; it must not have fewer values than that.
    const cIAItem* FindItem(const cIASection& section, const char* key, int valueCount) const;

    /// These leave the field alone if the key is absent.
    template <class T> void Read(const cIASection& section, const char* key, T& field) const;
    template <class T> void Read(const cIASection& section, const char* key, std::optional<T>& field) const;
    void Read(const cIASection& section, const char* key, frgba& field) const;

    [[noreturn]] void Fail(const CString& detail) const;

    CString m_Path;
    std::span<const tRef<cTexture>> m_Textures;
    const cMaterialSource* m_Source;
};
