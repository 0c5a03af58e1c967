#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/NameGenerator.h"
#include "COMMON/Graphics/Api/BackBuffer.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Settings/DebugSwitches.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
constexpr const char* LOADING_FOLDER = "gfx\\interface\\Loading\\";
constexpr const char* ICON_FILES[] = {"load.tga", "save.tga", "process.tga"};
constexpr const char* OVERLAY_FILE = "LoadPlusz.tga";
constexpr int TILE_SIDE = 128;
/// Whether a loading screen begins depends on this machine, so its draws come from a channel of its own.
constexpr int LOCAL_CHANNEL = 0;

constexpr tVec2<float> ICON_POSITION = {252, 417};
constexpr float OVERLAY_OFFSET = 325;
/// A level's loading picture stands this much higher, to leave room for the hint below.
constexpr float LOADING_RAISE = 50;
constexpr tVec2<float> START_BAR = {254, 447};
constexpr float START_BAR_LENGTH = 293;
constexpr float BAR_HEIGHT = 13;
constexpr argb BAR_FILLED(100, 150, 150, 255);
constexpr argb BAR_EMPTY(100, 100, 100, 155);
constexpr argb HINT_COLOUR(255, 83, 87, 135);
constexpr float HINT_X = 255;
constexpr float HINT_TOP = 317;
constexpr float HINT_BOX = 100;
/// Screens of the menus before a level, which no level shows.
constexpr std::string_view FRONT_END_SCREENS[] = {"Start", "MPSetupScreen", "GSRoomName", "Credits"};

CString LoadingFile(const char* name)
{
    return CString(LOADING_FOLDER) + name;
}

tRef<cImage3d> LoadPicture(const CString& file)
{
    return FileExists(file) ? cImage3dServer::Get().GetImage(file, TILE_SIDE, TILE_SIDE) : tRef<cImage3d>();
}

/// How many files of the folder match the pattern. The pictures are meant to be numbered from 0 without gaps; with a
/// gap, a number past it is asked for and the pictures past the count are never shown.
int CountPictures(const char* pattern)
{
    int count = 0;
    for (const cFileFinder::cEntry& entry : cFileFinder(LOADING_FOLDER, pattern))
        count += entry.m_IsDirectory ? 0 : 1;
    return count;
}
} // namespace

CString cGuiHelper::ChooseHint()
{
    try
    {
        const CString hint = cNameGenerator::Get().GenerateName("hints", LOCAL_CHANNEL);
        return cLanguageServer::Get().Translate(fmt::sprintf("#i%s#", hint));
    }
    catch (const cException& error)
    {
        // A loading screen without a hint still shows the progress.
        WarningLog.Write("The loading screen has no hint: %s", error.what());
        return {};
    }
}

void cGuiHelper::LoadLoadingIcons()
{
    for (size_t i = 0; i < m_LoadingIcons.size(); ++i)
    {
        const CString file = LoadingFile(ICON_FILES[i]);
        m_LoadingIcons[i] = LoadPicture(file);
        if (!m_LoadingIcons[i])
            NoteMissingInterfaceFile(file);
    }
}

CString cGuiHelper::ChooseLoadingBackground() const
{
    if (m_LoadingKind == LOADING_AUTOSAVE && !m_FirstStart)
        return LoadingFile("AutoSave00.tga");
    const char* format = m_FirstStart ? "Start%.02d.tga" : "Loading%.03d.tga";
    const int count = CountPictures(m_FirstStart ? "Start*.tga" : "Loading*.tga");
    const int chosen = count > 0 ? Random(LOCAL_CHANNEL, 0, count - 1) : 0;
    return LoadingFile(fmt::sprintf(format, chosen).c_str());
}

tVec2<float> cGuiHelper::LoadingPicturePosition() const
{
    const float width = m_LoadingBackground ? static_cast<float>(m_LoadingBackground->GetWidth()) : 0;
    const float height = m_LoadingBackground ? static_cast<float>(m_LoadingBackground->GetHeight()) : 0;
    tVec2<float> position = {static_cast<float>(static_cast<int>((cGfxApi::VirtualWidth - width) / 2)),
                             static_cast<float>(static_cast<int>((cGfxApi::VirtualHeight - height) / 2))};
    if (m_LoadingKind == LOADING_LOAD && !m_FirstStart)
        position.y -= LOADING_RAISE;
    return position;
}

void cGuiHelper::BeginLoadingScreen()
{
    if (m_LoadingShown || m_LoadingKind == LOADING_OFF || (m_MayShowLoadingScreen && !m_MayShowLoadingScreen()))
        return;

    const CString background = ChooseLoadingBackground();
    if (!m_FirstStart)
        SaveFrame();
    m_LoadingBackground = LoadPicture(background);
    m_LoadingOverlay = LoadPicture(LoadingFile(OVERLAY_FILE));
    m_LoadingHint = ChooseHint();

    // Twice, so that both buffers hold the picture.
    const tVec2<float> position = LoadingPicturePosition();
    for (int frame = 0; frame < 2; ++frame)
    {
        cGfxApi::BeginRender();
        DrawLoadingPicture(position.x, position.y);
        DrawLoadingIcon();
        cGfxApi::EndRender(false);
    }
    m_LoadingShown = true;
    m_LastProgress = 0;
    DrawLoadingScreen(0);
    m_LoadingStart = Os::NowMilliseconds();
}

void cGuiHelper::DrawLoadingPicture(float x, float y) const
{
    const float width = m_LoadingBackground ? static_cast<float>(m_LoadingBackground->GetWidth()) : 0;
    const float height = m_LoadingBackground ? static_cast<float>(m_LoadingBackground->GetHeight()) : 0;
    if (m_LoadingKind != LOADING_AUTOSAVE || m_FirstStart)
    {
        if (m_FirstStart)
            DrawScreenRect({0, 0}, {cGfxApi::VirtualWidth, cGfxApi::VirtualHeight}, ArgbBlack);
        else
        {
            RestoreFrame();
            DrawScreenRect({x, y}, {width, height}, ArgbBlack);
        }
    }
    else
        RestoreFrame();
    if (m_LoadingBackground)
        m_LoadingBackground->Draw(x, y);
    if (m_LoadingKind == LOADING_AUTOSAVE && !m_FirstStart)
        return;
    if (m_LoadingKind == LOADING_LOAD && m_LoadingOverlay && !m_FirstStart)
        m_LoadingOverlay->Draw(x, y + OVERLAY_OFFSET);
}

void cGuiHelper::DrawLoadingIcon() const
{
    if (m_LoadingKind == LOADING_AUTOSAVE && !m_FirstStart)
        return;
    const int icon = m_LoadingKind == LOADING_SAVE ? 1 : m_LoadingKind == LOADING_PROCESS ? 2 : 0;
    const float iconRaise = m_LoadingKind == LOADING_LOAD && !m_FirstStart ? LOADING_RAISE : 0;
    if (const tRef<cImage3d>& picture = m_LoadingIcons[static_cast<size_t>(icon)])
        picture->Draw(ICON_POSITION.x, ICON_POSITION.y - iconRaise);
}

void cGuiHelper::DrawLoadingBar(tVec2<float> position, float length, float share) const
{
    DrawScreenRect(position, {length * share, BAR_HEIGHT}, BAR_FILLED);
    DrawScreenRect({position.x + length * share, position.y}, {length - length * share, BAR_HEIGHT}, BAR_EMPTY);
}

void cGuiHelper::DrawLoadingScreen(int percent)
{
    if (!m_LoadingShown || m_LoadingKind == LOADING_OFF || (percent != 0 && percent < m_LastProgress))
        return;
    m_LastProgress = percent;
    const float share = static_cast<float>(percent) / 100;
    const tVec2<float> position = LoadingPicturePosition();
    const float width = m_LoadingBackground ? static_cast<float>(m_LoadingBackground->GetWidth()) : 0;
    const float height = m_LoadingBackground ? static_cast<float>(m_LoadingBackground->GetHeight()) : 0;

    cGfxApi::BeginRender();
    DrawLoadingPicture(position.x, position.y);
    if (m_FirstStart)
        DrawLoadingBar(START_BAR, START_BAR_LENGTH, share);
    else if (m_LoadingKind != LOADING_AUTOSAVE)
        DrawLoadingBar({position.x + 3, position.y + height - 15}, width - 5, share);
    // The icon lies over the bar.
    DrawLoadingIcon();
    if (m_LoadingKind == LOADING_LOAD && !m_FirstStart)
        PrintLoadingHint(position.y);
    cGfxApi::EndRender(false);
}

void cGuiHelper::PrintLoadingHint(float pictureY) const
{
    cText& printer = cText::Get();
    printer.SelectFont("sima");
    const CString text = fmt::sprintf("#acenter##w290#%s", m_LoadingHint);
    printer.m_Color = HINT_COLOUR;
    const int lines = printer.PrintAt(text.Str());
    const auto lineHeight = static_cast<int>(printer.GetFontHeight("sima"));
    const int free = (static_cast<int>(HINT_BOX) - lines * lineHeight) / 2;
    printer.Print(text.Str(), HINT_X, pictureY + HINT_TOP + static_cast<float>(free));
}

void cGuiHelper::EndLoadingScreen()
{
    if (!m_LoadingShown || m_LoadingKind == LOADING_OFF)
        return;
    DrawLoadingScreen(m_LastProgress);
    if (DebugDisplayMode > 0)
        AddSystemMessage(fmt::sprintf("Loading took: %.03f seconds", (Os::NowMilliseconds() - m_LoadingStart) / 1000),
                         DEFAULT_LINE_COLOUR, "");
    // Both buffers go black again: a view that does not cover the whole screen must not show the picture around it.
    for (int frame = 0; frame < 2; ++frame)
    {
        cGfxApi::BeginRender();
        DrawScreenRect({0, 0}, {cGfxApi::VirtualWidth, cGfxApi::VirtualHeight}, ArgbBlack);
        cGfxApi::EndRender(false);
    }
    m_LoadingKind = LOADING_NONE;
    m_SavedFrame.clear();
    m_LoadingShown = false;
    m_LoadingBackground = nullptr;
    m_LoadingOverlay = nullptr;
}

void cGuiHelper::PrepareLevelPictures(bool forPlay)
{
    if (const cVelloc* velloc = forPlay ? cVelloc::Get() : nullptr)
        for (const std::unique_ptr<cVellocScreen>& screen : velloc->GetScreens())
            if (std::ranges::find(FRONT_END_SCREENS, screen->m_Name.View()) == std::end(FRONT_END_SCREENS))
                screen->LoadDeferredPictures();
    if (cGfxApi::Device)
        cGfxApi::Device->UploadTextures();
}

void cGuiHelper::SaveFrame()
{
    m_SavedFrame = cGfxApi::GetBackBuffer();
}

void cGuiHelper::RestoreFrame() const
{
    if (m_SavedFrame.empty())
        return;
    std::byte* bits = nullptr;
    int pitch = 0;
    cGfxApi::LockSurface();
    const auto width = static_cast<size_t>(cGfxApi::ScreenWidth);
    const auto rows = static_cast<size_t>(cGfxApi::ScreenHeight);
    if (cGfxApi::GetLockedSurface(bits, pitch) && m_SavedFrame.size() >= width * rows)
        for (size_t row = 0; row < rows; ++row)
            std::memcpy(bits + row * static_cast<size_t>(pitch), &m_SavedFrame[row * width], width * sizeof(argb));
    cGfxApi::UnlockSurface();
}
