#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <functional>
#include <vector>

class cIASection;

/// What the sound server needs to know of the game.
struct cSoundSituation
{
    bool m_HasWorld = false;
    bool m_AnimationMode = false; ///< The star map is showing a scripted scene.
    bool m_AdvisorSpeaking = false;
    CString m_Language;
    CString m_RaceId; ///< Of the local player; not looked at without a world.
};

/// What decides whether, and in which voice, a ship or a group replies. For a group the ship is its
/// first member; without a ship the last two are false.
struct cReplyingUnit
{
    bool m_InShownSystem = false;
    bool m_Male = false; ///< Its group's Gender is set.
    bool m_UnderProduction = false;
    bool m_NoOrderReplies = false; ///< In a group, and a trader, a hero's ship, a signaller, a probe or a mine base.
};

/// One named sound of one language.
struct cSoundEntry
{
    cSoundEntry(const CString& language, const cIASection& section);

    bool Matches(const CString& language, const CString& name) const;
    const std::vector<CString>& GetFilesOfRace(const CString& raceId) const;

    CString m_Language;
    CString m_Name;
    int Chance = 100; ///< Percent.
    std::vector<CString> m_DefaultFiles;
    std::vector<CString> m_QuellanFiles;
    std::vector<CString> m_MorvithFiles;
};

/// Plays the sounds that inf/sounds.inf names, in the game's language and the voice of the player's
/// race. It keeps no hold on what it starts. Volumes are percentages of the user's own.
class cSoundServer : public cRoot, public tSingleton<cSoundServer>
{
    DECLARE_KIND(cSoundServer, cRoot);

    void SetSituationQuery(std::function<cSoundSituation()> query) { m_SituationQuery = std::move(query); }

    void LoadSounds();

    /// Silent without a world and in animation mode.
    void PlayEffect(const CString& name, float volume);
    /// Silent in animation mode and while the advisor speaks.
    void PlaySpeech(const CString& name, float volume);
    /// Speaks the reply's name followed by "M" or "F".
    void PlayUnitReply(const CString& reply, const cReplyingUnit& unit, float volume);

    /// Draws a file for the name, by its chance. Empty for none.
    CString ResolveFile(const CString& name) const;
    /// The name's first default file. Empty for none.
    CString GetFirstFile(const CString& name) const;

private:
    std::vector<cSoundEntry> m_Entries;
    std::function<cSoundSituation()> m_SituationQuery = [] { return cSoundSituation(); };
};
