#include "game/Settings/Options.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/SettingsStore.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Velloc.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace
{
/// In tenths of a second, by TooltipDelay.
constexpr int TOOLTIP_DELAYS[] = {0, 10, 30, 100000};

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

template <class T> T Read(const Os::cSettingsStore& store, const char* key, const T& fallback)
{
    const std::optional<std::string> text = store.Find(key);
    return text ? Parse<T>(*text).value_or(fallback) : fallback;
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
    ForEachStoredField([&](const char* key, auto field) { this->*field = Read(store, key, defaults.*field); });
    for (const auto side : {&cOptions::ResolutionX, &cOptions::ResolutionY})
    {
        if (this->*side < 1)
            this->*side = defaults.*side;
    }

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
