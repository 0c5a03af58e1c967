#include "COMMON/Factory/Products.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Window/Window.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Effects/EffectSystem.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/Settings/Options.h"

#include <algorithm>

namespace
{
constexpr int PAGE_GRAPHICS = cOptionsScreen::OptionsPage_Graphics;
constexpr int PAGE_GENERAL = cOptionsScreen::OptionsPage_General;
constexpr int ROW_RESOLUTION = 1;
constexpr int ROW_FILTERING = 2;
constexpr int ROW_TEXTURE_SIZE = 3;
constexpr int ROW_LOD = 4;
constexpr int ROW_MATERIAL_LOD = 5;
constexpr int ROW_ANTIALIASING = 6;
constexpr int ROW_PARTICLES = 7;
constexpr int ROW_GAMMA = 8;
/// The stages whose largest mip level the texture size sets; stage 2 keeps its own.
constexpr uint32_t TEXTURE_SIZE_STAGES[] = {0, 1, 3, 4};
constexpr int MAX_MIP_LEVEL = 2;
constexpr double RAMP_MARGIN = 1e-6;
constexpr const char* SIZE_AT_NEXT_START = "#iOPT_SIZE_AT_NEXT_START#";

/// Of the window that the game draws in, or of its picture where it has none.
cPixelSize RunningSize()
{
    return cGfxApi::DeviceWindow
               ? cGfxApi::DeviceWindow->GetSize()
               : cPixelSize{cGfxApi::PresentParams.BackBufferWidth, cGfxApi::PresentParams.BackBufferHeight};
}

/// The cOptions field of a graphics row from 2 to 7.
int* GraphicsField(cOptions& options, int item)
{
    switch (item)
    {
    case ROW_FILTERING:
        return &options.TextureFiltering;
    case ROW_TEXTURE_SIZE:
        return &options.TextureSize;
    case ROW_LOD:
        return &options.LOD;
    case ROW_MATERIAL_LOD:
        return &options.MaterialLOD;
    case ROW_ANTIALIASING:
        return &options.Antialiasing;
    case ROW_PARTICLES:
        return &options.ParticlesNum;
    default:
        return nullptr;
    }
}

int* GeneralField(cOptions& options, int item)
{
    switch (item)
    {
    case 1:
        return &options.Difficulty;
    case 2:
        return &options.TooltipDelay;
    case 3:
        return &options.ReverseMouse;
    case 4:
        return &options.RandomEventProbability;
    case 5:
        return &options.AutoSaveProbability;
    default:
        return nullptr;
    }
}
} // namespace

const std::vector<CString>* cOptionsScreen::GraphicsList(int item) const
{
    switch (item)
    {
    case ROW_RESOLUTION:
        return &m_aResolutionTexts;
    case ROW_FILTERING:
        return &m_aFilteringTexts;
    case ROW_TEXTURE_SIZE:
        return &m_aTextureSizeTexts;
    case ROW_LOD:
        return &m_aLodTexts;
    case ROW_MATERIAL_LOD:
        return &m_aMaterialLodTexts;
    case ROW_ANTIALIASING:
        return &m_aAntialiasingTexts;
    case ROW_PARTICLES:
        return &m_aParticleTexts;
    default:
        return nullptr;
    }
}

const std::vector<CString>* cOptionsScreen::GeneralList(int item) const
{
    switch (item)
    {
    case 1:
        return &m_aDifficultyTexts;
    case 2:
        return &m_aTooltipDelayTexts;
    case 3:
        return &m_aReverseMouseTexts;
    case 4:
        return &m_aRandomEventTexts;
    case 5:
        return &m_aAutoSaveTexts;
    default:
        return nullptr;
    }
}

cOptionsScreen::sRowControls* cOptionsScreen::RowOf(int page, int item)
{
    if (page == PAGE_GRAPHICS && item >= 1 && item <= GRAPHICS_ROWS)
        return &m_GraphicsRows[static_cast<size_t>(item - 1)];
    if (page == PAGE_GENERAL && item >= 1 && item <= GENERAL_ROWS)
        return &m_GeneralRows[static_cast<size_t>(item - 1)];
    return nullptr;
}

cGammaRamp cOptionsScreen::MakeGammaRamp(int gamma)
{
    const double g = gamma / 100.0;
    cGammaRamp ramp{};
    for (size_t i = 0; i < ramp.Red.size(); ++i)
    {
        const double dark = 1.0 - static_cast<double>(i) / 255.0;
        // The small margin keeps the identity ramp from truncating 257 i to one below by a rounding error.
        const double level = (1.0 - Pow(dark, 1.0 + 5.0 * g)) * 65535.0 + RAMP_MARGIN;
        ramp.Red[i] = ramp.Green[i] = ramp.Blue[i] = static_cast<uint16_t>(std::clamp(level, 0.0, 65535.0));
    }
    return ramp;
}

float cOptionsScreen::LodFactorOf(int value)
{
    return value == 0 ? 1.0F : value == 1 ? 0.6F : 0.35F;
}

void cOptionsScreen::ApplyGraphicsSettings(int page, int item, int value, bool apply)
{
    if (value < 0)
        return;
    sRowControls* row = RowOf(page, item);
    cVellocText* field = row ? row->m_Value : nullptr;
    cOptions& options = cOptions::Get();
    if (page == PAGE_GRAPHICS && item == ROW_RESOLUTION)
        ApplyResolution(value, apply, field);
    else if (page == PAGE_GRAPHICS && item == ROW_GAMMA)
    {
        options.Gamma = value;
        if (cGfxApi::Device)
            cGfxApi::SetGammaRamp(MakeGammaRamp(value));
    }
    else if (page == PAGE_GRAPHICS && GraphicsField(options, item))
    {
        const std::vector<CString>& list = *GraphicsList(item);
        if (value >= std::ssize(list))
            value = 0;
        if (field && !list.empty())
            field->SetText(list[static_cast<size_t>(value)]);
        *GraphicsField(options, item) = value;
        if (apply)
            ApplyGraphicsValue(item, value, apply);
    }
    else if (page == PAGE_GENERAL && GeneralField(options, item))
    {
        // A stored number outside the list shows and keeps the first entry instead of reading past the texts.
        const std::vector<CString>& list = *GeneralList(item);
        if (value >= std::ssize(list))
            value = 0;
        if (field)
            field->SetText(list[static_cast<size_t>(value)]);
        *GeneralField(options, item) = value;
    }
}

void cOptionsScreen::ApplyResolution(int value, bool apply, cVellocText* field)
{
    cOptions& options = cOptions::Get();
    if (value == STORED_RESOLUTION)
    {
        value = -1;
        for (size_t i = 0; i < m_aDisplayModes.size(); ++i)
            if (m_aDisplayModes[i].Width == options.ResolutionX && m_aDisplayModes[i].Height == options.ResolutionY)
                value = static_cast<int>(i);
        // The size that the game runs in is offered and kept even where the list's shapes leave it out (a
        // window of another shape than 4:3, whose picture is letterboxed); any other size that the list lacks
        // gives way to its first mode.
        if (value < 0 && cGfxApi::Device && RunningSize() == cPixelSize{options.ResolutionX, options.ResolutionY})
        {
            value = static_cast<int>(m_aDisplayModes.size());
            m_aDisplayModes.push_back({.Width = options.ResolutionX, .Height = options.ResolutionY});
            m_aResolutionTexts.push_back(CStringFormat("%dx%dx24", options.ResolutionX, options.ResolutionY));
        }
        value = std::max(value, 0);
    }
    // With no mode to offer, the stored size stands.
    if (value >= std::ssize(m_aDisplayModes))
        return;
    const cDisplayMode& mode = m_aDisplayModes[static_cast<size_t>(value)];
    if (field)
        field->SetText(m_aResolutionTexts[static_cast<size_t>(value)]);
    options.ResolutionX = mode.Width;
    options.ResolutionY = mode.Height;
    // In a window the new size waits for the next start: it is stored at once, so that a game ended before the
    // options close still starts with it, and the player is told.
    if (apply && !cGfxApi::FullScreen && cGfxApi::Device && RunningSize() != cPixelSize{mode.Width, mode.Height})
    {
        options.Save(false);
        cMessageScreen::Get().Show(SIZE_AT_NEXT_START, cMessageScreen::KIND_OK);
    }
    if (apply && cGfxApi::FullScreen && cGfxApi::Device)
    {
        cGfxApi::DisplaySettings settings;
        ClearDisplaySettings(settings);
        settings.BackBufferWidth = mode.Width;
        settings.BackBufferHeight = mode.Height;
        cGfxApi::ResetDevice(&settings);
        FitCamerasToScreen(mode.Width, mode.Height);
        if (m_ResolutionChanged)
            m_ResolutionChanged();
    }
}

void cOptionsScreen::FitCamerasToScreen(int width, int height)
{
    const tVec2<float> size{static_cast<float>(width), static_cast<float>(height)};
    const tVec2<float> center{static_cast<float>(width / 2), static_cast<float>(height / 2)};
    // Every camera keeps the pixel rectangle of the size that it was made at.
    const auto fit = [&](cCamera& camera) {
        camera.SetRect({}, size, center);
        camera.Invalidate();
    };
    for (cCameraEntity& entity : AllProducts<cCameraEntity>())
        fit(entity.GetSceneCamera());
    if (const cVelloc* velloc = cVelloc::Get())
        for (const std::unique_ptr<cVellocScreen>& screen : velloc->GetScreens())
            if (screen->m_Camera)
                fit(*screen->m_Camera);
}

void cOptionsScreen::ApplyGraphicsValue(int item, int value, bool)
{
    switch (item)
    {
    case ROW_FILTERING:
        TextureFilterMode = static_cast<eTextureFiltering>(value);
        break;
    case ROW_TEXTURE_SIZE:
        if (cGfxApi::Device)
            for (uint32_t stage : TEXTURE_SIZE_STAGES)
                cGfxApi::SetTextureStageState(stage, eStageState::MaxMipLevel, MAX_MIP_LEVEL - value);
        break;
    case ROW_LOD:
        for (cSolarSystem& system : AllProducts<cSolarSystem>())
            if (cScene* scene = system.GetScene())
                scene->m_LodFactor = LodFactorOf(value);
        break;
    case ROW_MATERIAL_LOD:
        MaterialLevel = static_cast<uint32_t>(value);
        break;
    case ROW_PARTICLES:
        SetParticleLevel(value);
        break;
    default:
        break;
    }
}

void cOptionsScreen::ApplyGraphicsPage(bool apply)
{
    const cOptions& options = cOptions::Get();
    ApplyGraphicsSettings(PAGE_GRAPHICS, ROW_RESOLUTION, STORED_RESOLUTION, false);
    const int values[] = {options.TextureFiltering, options.TextureSize,  options.LOD,  options.MaterialLOD,
                          options.Antialiasing,     options.ParticlesNum, options.Gamma};
    for (int item = ROW_FILTERING; item <= ROW_GAMMA; ++item)
        ApplyGraphicsSettings(PAGE_GRAPHICS, item, values[item - ROW_FILTERING], apply);
}

void cOptionsScreen::ApplyGeneralPage(bool apply)
{
    const cOptions& options = cOptions::Get();
    if (!apply)
        ApplyGraphicsSettings(PAGE_GENERAL, 1, options.Difficulty, false);
    const int values[] = {options.TooltipDelay, options.ReverseMouse, options.RandomEventProbability,
                          options.AutoSaveProbability};
    for (int item = 2; item <= GENERAL_ROWS; ++item)
        ApplyGraphicsSettings(PAGE_GENERAL, item, values[item - 2], apply);
}
