#pragma once

#include "COMMON/Nomfc/CString.h"

#include <functional>
#include <vector>

class cIASection;

/// The sounds of one control, each under the key that defines it in the control's block.
class cVellocSoundServer
{
public:
    /// Plays a sound, which it owns. An empty one is silent.
    using cSound = std::function<void()>;
    using cSoundFactory = std::function<cSound(const cIASection& block, const CString& key)>;

    /// Makes the sounds of all controls that are built from now on. Without one the interface is silent.
    static void SetFactory(cSoundFactory factory);

    /// The game's factory: the sound engine plays what the key defines.
    static cSound LoadMultiEffect(const cIASection& block, const CString& key);

    void AddSound(const cIASection& block, const CString& key);

    /// The first that was added under exactly that key, if any.
    void PlaySound(std::string_view key) const;

private:
    struct cEntry
    {
        CString m_Key;
        cSound m_Sound;
    };

    std::vector<cEntry> m_Entries;
};
