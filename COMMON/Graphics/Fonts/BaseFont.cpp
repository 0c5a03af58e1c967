#include "COMMON/Graphics/Fonts/BaseFont.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Fonts/FontDescription.h"
#include "COMMON/Graphics/Shared/OverlayVertex.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/System/File.h"

#include <algorithm>

namespace
{
constexpr std::string_view GLYPH_FILE_MAGIC = "INFO";

struct cStoredGlyph
{
    uint16_t m_Page, m_Left, m_Top, m_Right, m_Bottom;
};

constexpr size_t QUADS_PER_BATCH = 32;
constexpr size_t VERTICES_PER_QUAD = 4;

constexpr auto QUAD_INDICES = [] {
    constexpr uint16_t CORNERS[] = {0, 1, 2, 0, 2, 3};
    constexpr size_t COUNT = std::size(CORNERS);
    std::array<uint16_t, QUADS_PER_BATCH * COUNT> indices{};
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i / COUNT * VERTICES_PER_QUAD + CORNERS[i % COUNT]);
    return indices;
}();

/// In rising order.
std::vector<uint32_t> FindPagesInUse(std::span<const cGlyph> glyphs)
{
    std::vector<uint32_t> pages(glyphs.size());
    std::ranges::transform(glyphs, pages.begin(), &cGlyph::m_Page);
    std::ranges::sort(pages);
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

/// What such a glyph shows is up to the material's address modes, which know nothing of an atlas.
bool ReachesOverItsPage(const cGlyph& glyph)
{
    return std::max({glyph.m_Left, glyph.m_Top, glyph.m_Right, glyph.m_Bottom}) > 1;
}
} // namespace

cBaseFont::cBaseFont(const CString& name) : cBase(name)
{
    if (const auto description = cFontDescription::Load(name, cGfxApi::PresentParams.BackBufferWidth))
        ReadGlyphFile(*description);
    UpdateScale();
}

cBaseFont::~cBaseFont()
{
    if (cFontFactory::Exists())
        cFontFactory::Get().Remove(this);
}

void cBaseFont::ReadGlyphFile(const cFontDescription& description)
{
    const cByteBuffer bytes = cFile::LoadWhole(description.m_GlyphFile);
    if (!AsText(bytes).starts_with(GLYPH_FILE_MAGIC))
        return;

    cByteReader file(bytes, description.m_GlyphFile);
    file.Skip(GLYPH_FILE_MAGIC.size() + sizeof(uint32_t));
    for (uint32_t left = file.ReadCount(sizeof(uint32_t)); left > 0; --left)
        ReadPage(file, description);

    file.Read(m_NominalSize);
    file.Read(m_LineHeight);
    file.Read(m_FirstCharacter);
    for (uint32_t left = file.ReadCount(sizeof(cStoredGlyph)); left > 0; --left)
        ReadGlyph(file);
    MakeSheets(description.m_Material);

    // The sheets hold what they draw from. A page that no glyph lies on, such as the plain page by which a finer one
    // measures its glyphs, or one copied into an atlas, is needed no more.
    for (cPage& page : m_Pages)
        page.m_Texture = nullptr;
}

void cBaseFont::ReadPage(cByteReader& file, const cFontDescription& description)
{
    const CString name = AsText(file.ReadBytes(file.ReadCount(1)));
    if (name.IsEmpty())
        return;

    cPage& page = m_Pages.emplace_back();
    page.m_Texture = cGfxApi::GetTexture(description.m_PageDirectory + name);
    if (!page.m_Texture)
        file.Fail("The page " + name + " is missing");
    page.m_Texture->ConvertFormat(ePixelFormat::A4R4G4B4);
    page.m_Texture->CreateDeviceTextureDefault();
    m_PageSize = {static_cast<float>(page.m_Texture->GetWidth()), static_cast<float>(page.m_Texture->GetHeight())};
}

void cBaseFont::ReadGlyph(cByteReader& file)
{
    const auto stored = file.Read<cStoredGlyph>();
    if (stored.m_Page >= m_Pages.size())
        file.Fail(CStringFormat("A glyph lies on page %u, which does not exist", stored.m_Page));
    m_Glyphs.push_back({stored.m_Page, stored.m_Left / m_PageSize.x, stored.m_Top / m_PageSize.y,
                        stored.m_Right / m_PageSize.x, stored.m_Bottom / m_PageSize.y});
}

void cBaseFont::MakeSheets(const CString& material)
{
    const std::vector<uint32_t> used = FindPagesInUse(m_Glyphs);
    const std::optional<cTextureAtlas> atlas = PackPages(used);
    if (atlas)
        m_Sheets.emplace_back().m_Material.Load(material, atlas->m_Texture);

    for (size_t i = 0; i < used.size(); ++i)
    {
        cPage& page = m_Pages[used[i]];
        if (atlas)
            page.m_Place = atlas->m_Places[i];
        else
            m_Sheets.emplace_back().m_Material.Load(material, page.m_Texture);
        page.m_Sheet = m_Sheets.size() - 1;
    }
}

std::optional<cTextureAtlas> cBaseFont::PackPages(std::span<const uint32_t> pages) const
{
    if (pages.size() < 2 || std::ranges::any_of(m_Glyphs, ReachesOverItsPage))
        return std::nullopt;

    std::vector<tRef<cTexture>> textures;
    for (const uint32_t page : pages)
        textures.push_back(m_Pages[page].m_Texture);
    return cTextureAtlas::Pack(textures);
}

const cGlyph* cBaseFont::FindGlyph(int character) const
{
    const int64_t index = int64_t{character} - m_FirstCharacter;
    return index >= 0 && index < GetGlyphCount() ? &m_Glyphs[index] : nullptr;
}

void cBaseFont::SetScaling(bool scaled)
{
    // A change of size that is still unseen must not undo this at the next draw.
    UpdateScale();
    m_Scale = scaled ? m_ScreenScale : tVec2<float>(1, 1);
}

void cBaseFont::UpdateScale()
{
    const tVec2<float> screenScale(cGfxApi::ScaleX, cGfxApi::ScaleY);
    if (std::exchange(m_ScreenScale, screenScale) != screenScale)
        m_Scale = screenScale;
}

void cBaseFont::QueueGlyph(const cGlyph& glyph, float x, float y, argb color)
{
    const float right = x + GetGlyphWidth(glyph) * m_Scale.x;
    const float bottom = y + GetScaledLineHeight();
    const cPage& page = m_Pages[glyph.m_Page];
    const tVec2<float> from = page.m_Place.Map(glyph.m_Left, glyph.m_Top);
    const tVec2<float> to = page.m_Place.Map(glyph.m_Right, glyph.m_Bottom);

    std::vector<cTexturedScreenVertex>& vertices = m_Sheets[page.m_Sheet].m_Vertices;
    vertices.push_back(OverlayVertex(x, y, color, from.x, from.y));
    vertices.push_back(OverlayVertex(right, y, color, to.x, from.y));
    vertices.push_back(OverlayVertex(right, bottom, color, to.x, to.y));
    vertices.push_back(OverlayVertex(x, bottom, color, from.x, to.y));
    if (vertices.size() == QUADS_PER_BATCH * VERTICES_PER_QUAD)
        DrawQueued();
}

void cBaseFont::DrawQueued()
{
    for (cSheet& sheet : m_Sheets)
    {
        const auto vertexCount = static_cast<uint32_t>(sheet.m_Vertices.size());
        const cMaterialPass* pass = sheet.m_Material.GetPass(0);
        if (vertexCount > 0 && pass)
        {
            cGfxApi::SetVertexShader(cTexturedScreenVertex::FVF);
            pass->Apply();
            cGfxApi::DrawIndexedPrimitiveUP(ePrimitive::TriangleList, 0, vertexCount, vertexCount / 2,
                                            QUAD_INDICES.data(), eIndexFormat::Index16, sheet.m_Vertices.data(),
                                            sizeof(cTexturedScreenVertex));
        }
        sheet.m_Vertices.clear();
    }
}
