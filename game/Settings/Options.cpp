#include "game/Settings/Options.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/SettingsStore.h"
#include "COMMON/Platform/Window/Window.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Settings/ProgramFlags.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/core.h>
#include <limits>

namespace
{
/// In tenths of a second, by TooltipDelay.
constexpr int TOOLTIP_DELAYS[] = {0, 10, 30, 100000};

struct cRange
{
    double m_Least;
    double m_Most;
};

/// What the rows and sliders of the options screen can set; the settings that are not named here take any number.
/// The sliders have 101 positions, and antialiasing can list four kinds besides none.
constexpr std::pair<std::string_view, cRange> RANGES[] = {
    {"MusicVolume", {0, 100}},       {"SpeechVolume", {0, 100}},
    {"EffectVolume", {0, 100}},      {"TextureFiltering", {0, 3}},
    {"TextureSize", {0, 2}},         {"LOD", {0, 2}},
    {"MaterialLOD", {0, 2}},         {"Antialiasing", {0, 4}},
    {"ParticlesNum", {0, 3}},        {"Gamma", {0, 100}},
    {"TooltipDelay", {0, 3}},        {"ReverseMouse", {0, 3}},
    {"AutoSaveProbability", {0, 4}}, {"SaveLineStart", {0, std::numeric_limits<int>::max()}},
};

/// Held within the range of its setting, if it has one.
template <class T> T Bound(std::string_view key, T value)
{
    if constexpr (std::is_arithmetic_v<T>)
    {
        const auto* range = std::ranges::find(RANGES, key, &std::pair<std::string_view, cRange>::first);
        if (range != std::end(RANGES))
            return std::clamp(value, static_cast<T>(range->second.m_Least), static_cast<T>(range->second.m_Most));
    }
    return value;
}

CString ToText(const CString& text)
{
    return text;
}

CString ToText(auto number)
{
    return CString(fmt::format("{}", number));
}

/// Of the sizes that the graphics page offers on the game window's display, the largest within the one asked for, or
/// the smallest where none is. Before the window is open, and on a display too small for any, every size counts.
cPixelSize OfferedResolution(cPixelSize asked)
{
    std::vector<cDisplayMode> modes;
    cGfxApi::EnumDisplayModes(modes, GameWindowHandle ? GameWindowHandle->GetDisplaySize() : cPixelSize{});
    if (modes.empty())
        cGfxApi::EnumDisplayModes(modes, {});
    std::ranges::sort(modes, {}, [](const cDisplayMode& mode) { return std::pair(mode.Width, mode.Height); });
    cPixelSize chosen{modes.front().Width, modes.front().Height};
    for (const cDisplayMode& mode : modes)
        if (mode.Width <= asked.m_Width && mode.Height <= asked.m_Height)
            chosen = {mode.Width, mode.Height};
    return chosen;
}

template <class Number> std::optional<Number> Parse(const std::string& text)
{
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isNumber = error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
    return isNumber ? std::optional(number) : std::nullopt;
}

template <> std::optional<CString> Parse<CString>(const std::string& text)
{
    return text;
}

void Write(Os::cSettingsStore& store, const char* key, const CString& text)
{
    store.Set(key, text);
}

void Write(Os::cSettingsStore& store, const char* key, auto number)
{
    store.Set(key, fmt::format("{}", number));
}

/// Losing a setting is no reason to end a game.
void Commit(const Os::cSettingsStore& store)
{
    try
    {
        store.Save();
    }
    catch (const std::system_error& error)
    {
        WarningLog.Write("The settings could not be saved: %s", error.what());
    }
}

void StoreNow(const char* key, const CString& text)
{
    Os::cSettingsStore store(Os::GAME_SETTINGS_STORE);
    store.Set(key, text);
    Commit(store);
}

CString OrLoginName(const CString& name)
{
    return name.IsEmpty() ? CString(Os::LoginName()) : name;
}
} // namespace

template <class Visitor> void cOptions::ForEachStoredField(Visitor visit)
{
    visit("MusicVolume", &cOptions::MusicVolume);
    visit("SpeechVolume", &cOptions::SpeechVolume);
    visit("EffectVolume", &cOptions::EffectVolume);
    visit("ResolutionX", &cOptions::ResolutionX);
    visit("ResolutionY", &cOptions::ResolutionY);
    visit("TextureFiltering", &cOptions::TextureFiltering);
    visit("TextureSize", &cOptions::TextureSize);
    visit("LOD", &cOptions::LOD);
    visit("MaterialLOD", &cOptions::MaterialLOD);
    visit("Antialiasing", &cOptions::Antialiasing);
    visit("ParticlesNum", &cOptions::ParticlesNum);
    visit("Gamma", &cOptions::Gamma);
    visit("TooltipDelay", &cOptions::TooltipDelay);
    visit("ReverseMouse", &cOptions::ReverseMouse);
    visit("AutoSaveProbability", &cOptions::AutoSaveProbability);
    visit("SaveLineStart", &cOptions::SaveLineStart);
    visit("MPName", &cOptions::MPName);
    visit("GameSpyName", &cOptions::GameSpyName);
    visit("LastJoinIP", &cOptions::LastJoinIP);
    visit("LobbyServer", &cOptions::LobbyServer);
}

void cOptions::Load(bool startingUp)
{
    const Os::cSettingsStore store(Os::GAME_SETTINGS_STORE);
    const cOptions defaults;
    ForEachStoredField([&](const char* key, auto field) {
        using tValue = std::remove_cvref_t<decltype(this->*field)>;
        this->*field = defaults.*field;
        const std::optional<std::string> text = store.Find(key);
        if (!text)
            return;
        const std::optional<tValue> value = Parse<tValue>(*text);
        if (value)
            this->*field = Bound(key, *value);
        if (!value || this->*field != *value)
            ReportRefused(fmt::format("{}={}", key, *text), ToText(this->*field));
    });
    BoundResolution();

    if (m_Campaign)
        static_cast<cCampaignOptions&>(*this) = m_Campaign->GetOptions();
    if (!startingUp)
        ApplyTooltipDelay();
    ApplyVolumes();
}

void cOptions::Save(bool apply)
{
    Os::cSettingsStore store(Os::GAME_SETTINGS_STORE);
    ForEachStoredField([&](const char* key, auto field) { Write(store, key, this->*field); });
    Commit(store);

    if (!apply)
        return;
    if (m_Campaign)
        m_Campaign->SetOptions(*this);
    ApplyTooltipDelay();
}

void cOptions::BoundResolution()
{
    // A side of no size is taken as one that was never set.
    const cOptions defaults;
    for (const auto side : {&cOptions::ResolutionX, &cOptions::ResolutionY})
    {
        if (this->*side < 1)
            this->*side = defaults.*side;
    }
    const cPixelSize asked{ResolutionX, ResolutionY};
    const cPixelSize offered = OfferedResolution(asked);
    if (offered == asked)
        return;
    ResolutionX = offered.m_Width;
    ResolutionY = offered.m_Height;
    ReportRefused(fmt::format("ResolutionX={} and ResolutionY={}", asked.m_Width, asked.m_Height),
                  CStringFormat("%d x %d", offered.m_Width, offered.m_Height));
}

void cOptions::ReportRefused(const std::string& setting, const CString& taken)
{
    // A resolution may be told again once the window's display allows another.
    if (!m_Reported.insert(setting + " " + taken.Str()).second)
        return;
    DebugLog.Write("The settings file %s holds %s, which the options cannot set; %s is taken",
                   Os::cSettingsStore(Os::GAME_SETTINGS_STORE).GetPath().string(), setting, taken);
}

void cOptions::ApplyTooltipDelay() const
{
    if (cVelloc::Get() && TooltipDelay >= 0 && TooltipDelay < std::ssize(TOOLTIP_DELAYS))
        cVelloc::Get()->m_ToolTipDelay = TOOLTIP_DELAYS[TooltipDelay];
}

void cOptions::ApplyVolumes() const
{
    cSoundEngine& engine = cSoundEngine::Get();
    engine.m_Volumes = {.MusicVolume = MusicVolume, .SpeechVolume = SpeechVolume, .EffectVolume = EffectVolume};
    engine.SetCategoryVolume(SOUND_CATEGORY_EFFECT, FloatToInt(EffectVolume));
    engine.SetCategoryVolume(SOUND_CATEGORY_EFFECT_3D, FloatToInt(EffectVolume));
    engine.SetCategoryVolume(SOUND_CATEGORY_SPEECH, FloatToInt(SpeechVolume));
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->m_VolumeChanged = true;
}

void cOptions::ResetGraphicsDefaults()
{
    static_cast<cGraphicsOptions&>(*this) = {};
    Save(true);
}

CString cOptions::GetMPName() const
{
    return OrLoginName(MPName);
}

CString cOptions::GetGameSpyName() const
{
    return OrLoginName(GameSpyName);
}

void cOptions::SetMPName(const CString& name)
{
    StoreNow("MPName", MPName = name);
}

void cOptions::SetGameSpyName(const CString& name)
{
    StoreNow("GameSpyName", GameSpyName = name);
}

void cOptions::SetLastJoinIP(const CString& address)
{
    StoreNow("LastJoinIP", LastJoinIP = address);
}
