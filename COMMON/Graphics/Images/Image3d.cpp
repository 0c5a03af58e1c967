#include "COMMON/Graphics/Images/Image3d.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Graphics/Shared/OverlayVertex.h"
#include "COMMON/Graphics/Textures/DdsFile.h"
#include "COMMON/Graphics/Textures/Pixels.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/File.h"

namespace
{
constexpr const char* IMAGE_MATERIAL = "shaders\\materials\\image.mat";
constexpr float TEXEL_OFFSET = 0.375f;

/// How a picture lies along one axis of the screen.
struct cAxis
{
    int m_PictureSide;
    int m_TileSide;
    float m_Origin;  ///< In virtual units.
    float m_Stretch; ///< From pixels of the picture to those.
    float m_Scale;   ///< From those to pixels of the back buffer.

    int GetTileCount() const { return (m_PictureSide - 1) / m_TileSide + 1; }
    float ToScreen(int pixel) const { return (static_cast<float>(pixel) * m_Stretch + m_Origin) * m_Scale; }
};

/// The two edges of a tile along one axis: in the back buffer, and in its texture.
struct cTileEdges
{
    cTileEdges(const cAxis& axis, int tile)
    {
        const int first = tile * axis.m_TileSide;
        const int used = std::min(axis.m_TileSide, axis.m_PictureSide - first);
        const auto side = static_cast<float>(axis.m_TileSide);

        m_Start = axis.ToScreen(first);
        m_End = axis.ToScreen(first + used);
        m_TextureStart = TEXEL_OFFSET / side;
        m_TextureEnd = used < axis.m_TileSide ? static_cast<float>(used) / side : m_TextureStart + 1;
    }

    float m_Start, m_End;
    float m_TextureStart, m_TextureEnd;
};

void DrawTile(const cTileEdges& x, const cTileEdges& y, argb color)
{
    constexpr uint16_t INDICES[] = {0, 1, 2, 1, 3, 2};
    const cTexturedScreenVertex corners[] = {
        OverlayVertex(x.m_Start, y.m_Start, color, x.m_TextureStart, y.m_TextureStart),
        OverlayVertex(x.m_End, y.m_Start, color, x.m_TextureEnd, y.m_TextureStart),
        OverlayVertex(x.m_Start, y.m_End, color, x.m_TextureStart, y.m_TextureEnd),
        OverlayVertex(x.m_End, y.m_End, color, x.m_TextureEnd, y.m_TextureEnd)};
    cGfxApi::DrawIndexedPrimitiveUP(ePrimitive::TriangleList, 0, std::size(corners), 2, INDICES, eIndexFormat::Index16,
                                    corners, sizeof(cTexturedScreenVertex));
}

argb Premultiply(argb color)
{
    const int alpha = color.Alpha();
    return {alpha, color.Red() * alpha / 255, color.Green() * alpha / 255, color.Blue() * alpha / 255};
}

int FitTileSide(int wanted, uint32_t pictureSide)
{
    if (wanted <= 0)
        wanted = cImage3d::DEFAULT_TILE_SIDE;
    return wanted > static_cast<int>(pictureSide) ? static_cast<int>(std::bit_ceil(pictureSide)) : wanted;
}
} // namespace

cImage3d::cImage3d(const CString& name, int tileWidth, int tileHeight, ePixelFormat format)
{
    Load(name, tileWidth, tileHeight, format);
}

cImage3d::~cImage3d()
{
    if (cImage3dServer::Exists())
        cImage3dServer::Get().Forget(this);
}

void cImage3d::Load(const CString& name, int tileWidth, int tileHeight, ePixelFormat format)
{
    Unload();
    m_Material.Load(IMAGE_MATERIAL);
    m_Name = name;

    const CString stem = name.Left(name.Find('.') + 1);
    const cDirFinder& files = cDirFinder::Get();
    if (files.Resolve(stem + "dds") && !files.Resolve(stem + "tga"))
        LoadWhole(stem + "dds");
    else
        LoadTiles(stem + "tga", tileWidth, tileHeight, format);

    // Applying the pass then binds the first tile, which spares an image of one tile any change of texture.
    cMaterialPass* pass = m_Material.GetPass(0);
    if (pass && !pass->Layers.empty())
        pass->Layers[0].SetTexture(m_Tiles[0]);
}

void cImage3d::Unload()
{
    m_Tiles.clear();
    m_Material.ClearPasses();
    m_Width = m_Height = 0;
    m_TileWidth = m_TileHeight = DEFAULT_TILE_SIDE;
}

void cImage3d::LoadWhole(const CString& path)
{
    cFile file(path, cFile::READ);
    const DdsHeader header = ReadDdsHeader(file, path);

    // The search for textures knows only names below the common graphics directory.
    const tRef<cTexture> texture = cTextureCache::Get().Share(cTextureCache::FindFile(path).value_or(path));
    texture->CreateDeviceTextureDefault();

    m_Tiles = {texture};
    m_Width = m_TileWidth = static_cast<int>(header.Width);
    m_Height = m_TileHeight = static_cast<int>(header.Height);
}

void cImage3d::LoadTiles(const CString& path, int tileWidth, int tileHeight, ePixelFormat format)
{
    cFile file(path, cFile::READ);
    const TgaHeader header = ReadTgaHeader(file, path);
    const cByteBuffer pixels = ReadTgaPixels(file, header);
    const cPixelView picture = {pixels, header.Width, header.Height, GetTgaFormat(header)};

    m_TileWidth = FitTileSide(tileWidth, picture.m_Width);
    m_TileHeight = FitTileSide(tileHeight, picture.m_Height);

    std::vector<tRef<cTexture>> tiles;
    for (uint32_t top = 0; top < picture.m_Height; top += m_TileHeight)
    {
        for (uint32_t left = 0; left < picture.m_Width; left += m_TileWidth)
        {
            cTexture& tile = *tiles.emplace_back(cTexture::New());
            tile.CreateFromPixels(picture, left, top, m_TileWidth, m_TileHeight);
            tile.ConvertFormat(format == ePixelFormat::Unknown ? ePixelFormat::A8R8G8B8 : format);
            tile.CreateDeviceTextureDefault();
        }
    }
    m_Tiles = std::move(tiles);
    m_Width = header.Width;
    m_Height = header.Height;
}

void cImage3d::Draw(float x, float y, argb color) const
{
    DrawStretched(x, y, static_cast<float>(m_Width), static_cast<float>(m_Height), color);
}

void cImage3d::DrawEx(float x, float y, argb color) const
{
    DrawStretched(x, y, static_cast<float>(m_Width) * cGfxApi::InvScaleX,
                  static_cast<float>(m_Height) * cGfxApi::InvScaleY, color);
}

void cImage3d::DrawStretched(float x, float y, float width, float height, argb color) const
{
    const cMaterialPass* pass = m_Material.GetPass(0);
    if (m_Tiles.empty() || !pass)
        return;
    pass->Apply();
    cGfxApi::SetVertexShader(cTexturedScreenVertex::FVF);

    const cAxis across = {m_Width, m_TileWidth, x, width / static_cast<float>(m_Width), cGfxApi::ScaleX};
    const cAxis down = {m_Height, m_TileHeight, y, height / static_cast<float>(m_Height), cGfxApi::ScaleY};
    const int columns = across.GetTileCount();
    for (int tile = 0; tile < std::ssize(m_Tiles); ++tile)
    {
        cGfxApi::SetTexture(0, m_Tiles[tile].Get());
        DrawTile(cTileEdges(across, tile % columns), cTileEdges(down, tile / columns), Premultiply(color));
    }
}
