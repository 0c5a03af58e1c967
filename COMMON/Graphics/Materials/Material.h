#pragma once

#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Graphics/Materials/MaterialSource.h"
#include "COMMON/Graphics/Shared/CloneableClass.h"

/// How something is drawn: passes, in drawing order. It may be held by value or by a tRef, and a copy has
/// passes of its own. docs/formats/materials.md describes the files.
class cMaterial : public tCloneableClass<cRoot>
{
    DECLARE_KIND(cMaterial, cRoot);

    /// Has one default pass.
    cMaterial() : m_Passes(1) {}

    /// Replaces the passes by those of a file, whose `TextureSource` keys pick from the textures; these may be null.
    /// Each file is parsed once, unless `reload` is set. A file that is missing or damaged throws a cException that
    /// names it, and leaves the material as it was.
    void Load(const CString& path, std::span<const tRef<cTexture>> textures = {},
              const cMaterialSource* source = nullptr, bool reload = false);

    /// With one texture, number 0.
    void Load(const CString& path, const tRef<cTexture>& texture) { Load(path, std::span(&texture, 1)); }

    void Assign(const cMaterial& other) { *this = other; }

    /// What follows the last forward slash of its path, in upper case; empty for a material made in code.
    const CString& GetName() const { return m_Name; }

    /// Only these materials can fade.
    bool IsBigShip() const { return m_IsBigShip; }

    /// Fades a big-ship material, from 1 (opaque) to 0. Does nothing to any other.
    void SetTransparency(float alpha);

    /// Passes keep their addresses until one is added, or all are replaced.
    std::span<cMaterialPass> GetPasses() { return m_Passes; }
    std::span<const cMaterialPass> GetPasses() const { return m_Passes; }
    int GetPassCount() const { return static_cast<int>(m_Passes.size()); }

    /// Null if there is no such pass.
    cMaterialPass* GetPass(int index) { return HasPass(index) ? &m_Passes[index] : nullptr; }
    const cMaterialPass* GetPass(int index) const { return HasPass(index) ? &m_Passes[index] : nullptr; }

    cMaterialPass& AddPass(cMaterialPass pass) { return m_Passes.emplace_back(std::move(pass)); }
    void ClearPasses() { m_Passes.clear(); }

private:
    bool HasPass(int index) const { return index >= 0 && index < GetPassCount(); }

    CString m_Name;
    bool m_IsBigShip = false;
    std::vector<cMaterialPass> m_Passes;
};
