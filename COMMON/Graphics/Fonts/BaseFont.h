#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Shared/Base.h"
#include "COMMON/Graphics/Shared/Factory.h"
#include "COMMON/Graphics/Textures/TextureAtlas.h"
#include "COMMON/Platform/Gpu/Vertices.h"

class cByteReader;
struct cFontDescription;

/// Where a character's picture is: a page, and texture coordinates on it.
struct cGlyph
{
    uint32_t m_Page;
    float m_Left, m_Top, m_Right, m_Bottom;
};

/// The glyphs and pages of a bitmap font, shared by every cFont of that name. Its metrics are in font units: the
/// pixels of its pages, which are drawn as virtual units or, with scaling off, as pixels of the back buffer.
class cBaseFont : public cBase
{
    DECLARE_KIND(cBaseFont, cBase);

    /// Loads the glyph file that the description picks for the back buffer's width. The font is empty if it picks none,
    /// or if that is no glyph file. A file that is missing or damaged throws a cException that names it.
    explicit cBaseFont(const CString& name);
    ~cBaseFont() override;

    /// Null for a character that the font lacks.
    const cGlyph* FindGlyph(int character) const;

    /// In font units.
    float GetGlyphWidth(const cGlyph& glyph) const { return (glyph.m_Right - glyph.m_Left) * m_PageSize.x; }
    int GetLineHeight() const { return m_LineHeight; }
    int GetNominalSize() const { return m_NominalSize; }

    /// That of the last page, by which all glyphs are measured.
    const tVec2<float>& GetPageSize() const { return m_PageSize; }
    int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
    int GetFirstCharacter() const { return m_FirstCharacter; }
    int GetGlyphCount() const { return static_cast<int>(m_Glyphs.size()); }

    /// From font units to pixels.
    const tVec2<float>& GetScale() const { return m_Scale; }
    float GetScaledLineHeight() const { return static_cast<float>(m_LineHeight) * m_Scale.y; }
    void SetScaling(bool scaled);

    /// Follows a back buffer that has changed its size, which also switches scaling on.
    void UpdateScale();

    /// Gathers a glyph whose top left corner is at that pixel position; DrawQueued must follow.
    void QueueGlyph(const cGlyph& glyph, float x, float y, argb color);
    void DrawQueued();

private:
    /// What one draw takes its glyphs from: a page, or an atlas of pages.
    struct cSheet
    {
        cMaterial m_Material;
        std::vector<cTexturedScreenVertex> m_Vertices;
    };

    struct cPage
    {
        tRef<cTexture> m_Texture; ///< Until the sheets are made.
        size_t m_Sheet = 0;
        cAtlasPlace m_Place;
    };

    void ReadGlyphFile(const cFontDescription& description);
    void ReadPage(cByteReader& file, const cFontDescription& description);
    void ReadGlyph(cByteReader& file);

    /// Pages share a sheet where they can, for each change of texture in a text costs a draw.
    void MakeSheets(const CString& material);
    std::optional<cTextureAtlas> PackPages(std::span<const uint32_t> pages) const;

    std::vector<cGlyph> m_Glyphs;
    std::vector<cPage> m_Pages;
    std::vector<cSheet> m_Sheets;
    tVec2<float> m_PageSize{1, 1};
    int m_FirstCharacter = 0;
    int m_LineHeight = 0;
    int m_NominalSize = 0;

    tVec2<float> m_ScreenScale; ///< That of the back buffer when it was last looked at.
    tVec2<float> m_Scale;
};

/// The loaded fonts, by name.
class cFontFactory : public tFactory<cBaseFont, CString>, public tSingleton<cFontFactory>
{
};
