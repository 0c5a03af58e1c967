#pragma once

#include "COMMON/Graphics/Materials/Material.h"

/// A flat picture on the virtual screen. A TGA file is cut into tiles, a texture each; a DDS file is used whole.
/// Get one from cImage3dServer, so that it is shared.
class cImage3d : public cCountedRoot
{
    DECLARE_KIND(cImage3d, cRoot);

    static constexpr int DEFAULT_TILE_SIDE = 128;

    /// See Load.
    cImage3d(const CString& name, int tileWidth, int tileHeight, ePixelFormat format = ePixelFormat::Unknown);
    ~cImage3d() override;

    /// Reads the TGA file of the name's stem, which ends at its first dot, or else the DDS file. A tile shrinks to the
    /// power of two that holds a smaller picture, and gets the format, or 32 bits for Unknown. A file that is missing
    /// or damaged throws a cException that names it, and leaves the image empty.
    void Load(const CString& name, int tileWidth, int tileHeight, ePixelFormat format = ePixelFormat::Unknown);
    void Unload();

    /// From its top left corner, one virtual unit to a pixel of the picture. The colour tints it, and its alpha is
    /// multiplied into its other channels.
    void Draw(float x, float y, argb color = ArgbWhite) const;
    void DrawStretched(float x, float y, float width, float height, argb color = ArgbWhite) const;

    /// At a virtual position, but one pixel of the back buffer to a pixel of the picture.
    void DrawEx(float x, float y, argb color = ArgbWhite) const;

    const CString& GetName() const { return m_Name; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    /// Row by row.
    std::span<const tRef<cTexture>> GetTiles() const { return m_Tiles; }

private:
    void LoadWhole(const CString& path);
    void LoadTiles(const CString& path, int tileWidth, int tileHeight, ePixelFormat format);

    CString m_Name;
    int m_Width = 0;
    int m_Height = 0;
    int m_TileWidth = DEFAULT_TILE_SIDE;
    int m_TileHeight = DEFAULT_TILE_SIDE;
    cMaterial m_Material;
    std::vector<tRef<cTexture>> m_Tiles;
};
