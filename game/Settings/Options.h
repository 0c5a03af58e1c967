#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <set>
#include <string>

/// The two choices of the options screen that belong to a campaign and not to the user.
struct cCampaignOptions
{
    int Difficulty = 1;             ///< 0 to 2.
    int RandomEventProbability = 1; ///< 0 to 3.
};

/// Whoever keeps the campaign's data, as the user settings see it.
class cCampaignOptionsHolder
{
public:
    virtual cCampaignOptions GetOptions() const = 0;
    virtual void SetOptions(const cCampaignOptions& options) = 0;

protected:
    ~cCampaignOptionsHolder() = default;
};

/// The settings that ResetGraphicsDefaults resets.
struct cGraphicsOptions
{
    int TextureFiltering = 1; ///< 0 to 3.
    int TextureSize = 2;      ///< 0 to 2, as are the next two.
    int LOD = 2;
    int MaterialLOD = 2;
    int Antialiasing = 0; ///< 0 to 4. Only stored.
    int ParticlesNum = 3; ///< 0 to 3.
    int Gamma = 0;        ///< The slider's position, 0 to 100.
};

/// The user's settings, each stored under its field's name. The store is read as far as the options screen could
/// have written it: a value that is no number gives the default, one outside the range of its row or slider the
/// nearest end of it, and a resolution that the screen does not offer on the game window's display the largest offered
/// one within it (the smallest where none fits). DebugLog names each value that is not taken, once for what is taken.
class cOptions : public cCampaignOptions, public cGraphicsOptions, public tSingleton<cOptions>
{
public:
    /// Reads the store and the campaign's choices, and hands the volumes to the sound engine and the music.
    /// Unless `startingUp`, it also applies the tool-tip delay.
    void Load(bool startingUp);

    /// Writes the store; a failure is reported in a warning. With `apply` the campaign gets its two choices
    /// and the interface its tool-tip delay.
    void Save(bool apply);

    void ApplyTooltipDelay() const;

    /// Saves too.
    void ResetGraphicsDefaults();

    /// The setters write to the store at once. An empty name stands for the user's login name.
    CString GetMPName() const;
    CString GetGameSpyName() const;
    const CString& GetLastJoinIP() const { return LastJoinIP; }
    /// "ADDRESS:PORT" of the online lobby that this player goes to; empty leaves it to the network settings.
    const CString& GetLobbyServer() const { return LobbyServer; }
    void SetMPName(const CString& name);
    void SetGameSpyName(const CString& name);
    void SetLastJoinIP(const CString& address);

    float MusicVolume = 100; ///< In percent, as are the next two.
    float SpeechVolume = 80;
    float EffectVolume = 100;
    int ResolutionX = 1024;
    int ResolutionY = 768;
    int TooltipDelay = 1;        ///< 0 at once, 1 soon, 2 late, 3 never.
    int ReverseMouse = 0;        ///< 1 turns x round, 2 y, 3 both.
    int AutoSaveProbability = 2; ///< 0 is off, 1 to 4 choose the interval.
    int SaveLineStart = 0;       ///< The first line that the list of saved games shows.

    cCampaignOptionsHolder* m_Campaign = nullptr; ///< Set by the holder for as long as it exists.

private:
    /// Calls `visit(name, member pointer)` for each setting that the store keeps.
    template <class Visitor> static void ForEachStoredField(Visitor visit);

    void ApplyVolumes() const;
    void BoundResolution();
    /// Once for each text of a setting, "KEY=text", that is not taken and what is taken instead.
    void ReportRefused(const std::string& setting, const CString& taken);

    CString MPName;
    CString GameSpyName;
    CString LastJoinIP;
    CString LobbyServer;

    std::set<std::string> m_Reported; ///< The values not taken that DebugLog was told of, each with its stand-in.
};
