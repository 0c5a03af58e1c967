#include "COMMON/Sound/SoundServer.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
void PlayAndForget(const CString& file, float volume, int flags, const char* category)
{
    if (file.IsEmpty())
        return;

    auto effect = tSoundHandle<cSoundEffect>::Create(file, FloatToInt(volume), flags, 0, category);
    effect->Play();
    effect.ReleaseWhenDone();
}
} // namespace

cSoundEntry::cSoundEntry(const CString& language, const cIASection& section)
    : m_Language(language), m_Name(section.GetName())
{
    for (const cIAItem& item : section.GetItems())
    {
        const CString& key = item.GetName();
        if (key == "File" || StringEqualsNoCase(key, "filehuman"))
            m_DefaultFiles.push_back(item.GetString());
        else if (StringEqualsNoCase(key, "filequellan"))
            m_QuellanFiles.push_back(item.GetString());
        else if (StringEqualsNoCase(key, "filemorvith"))
            m_MorvithFiles.push_back(item.GetString());
        else if (key == "Chance")
            Chance = item.GetInt();
    }
}

bool cSoundEntry::Matches(const CString& language, const CString& name) const
{
    return StringEqualsNoCase(m_Name, name) && StringEqualsNoCase(m_Language, language);
}

const std::vector<CString>& cSoundEntry::GetFilesOfRace(const CString& raceId) const
{
    if (StringEqualsNoCase(raceId, "quellan"))
        return m_QuellanFiles;
    return StringEqualsNoCase(raceId, "morvith") ? m_MorvithFiles : m_DefaultFiles;
}

void cSoundServer::LoadSounds()
{
    const cInfAnalyzer file("inf/sounds.inf");
    for (const cIASection& language : file.GetRootSection().GetSections())
    {
        for (const cIASection& sound : language.GetSections())
            m_Entries.emplace_back(language.GetName(), sound);
    }
}

void cSoundServer::PlayEffect(const CString& name, float volume)
{
    const cSoundSituation situation = m_SituationQuery();
    if (!situation.m_HasWorld || situation.m_AnimationMode)
        return;

    const CString file = ResolveFile(name);
    PlayAndForget(file, volume * cSoundEngine::Get().m_Volumes.EffectVolume / 100,
                  file.EndsWith("wav") ? 0 : SOUND_STREAMED, SOUND_CATEGORY_EFFECT);
}

void cSoundServer::PlaySpeech(const CString& name, float volume)
{
    const cSoundSituation situation = m_SituationQuery();
    if (situation.m_AnimationMode || situation.m_AdvisorSpeaking)
        return;

    PlayAndForget(ResolveFile(name), volume * cSoundEngine::Get().m_Volumes.SpeechVolume / 100, SOUND_STREAMED,
                  SOUND_CATEGORY_SPEECH);
}

void cSoundServer::PlayUnitReply(const CString& reply, const cReplyingUnit& unit, float volume)
{
    const bool answersOrder = reply == "Move" || reply == "SquadSelection";
    if (unit.m_InShownSystem && !unit.m_UnderProduction && !(answersOrder && unit.m_NoOrderReplies))
        PlaySpeech(reply + (unit.m_Male ? "M" : "F"), volume);
}

CString cSoundServer::ResolveFile(const CString& name) const
{
    cSoundEngine& engine = cSoundEngine::Get();
    const cSoundSituation situation = m_SituationQuery();
    for (const cSoundEntry& entry : m_Entries)
    {
        if (!entry.Matches(situation.m_Language, name) || engine.DrawRandom(100) >= entry.Chance)
            continue;

        const auto& files = situation.m_HasWorld ? entry.GetFilesOfRace(situation.m_RaceId) : entry.m_DefaultFiles;
        return files.empty() ? CString() : files[engine.DrawRandom(files.size())];
    }
    return {};
}

CString cSoundServer::GetFirstFile(const CString& name) const
{
    const CString language = m_SituationQuery().m_Language;
    for (const cSoundEntry& entry : m_Entries)
    {
        if (entry.Matches(language, name) && !entry.m_DefaultFiles.empty())
            return entry.m_DefaultFiles.front();
    }
    return {};
}
