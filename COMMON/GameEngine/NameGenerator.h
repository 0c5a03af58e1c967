#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cIASection;

/// Composes random names from the word lists of inf/NameGenerator.inf, which docs/formats/game-tables.md describes.
class cNameGenerator : public tSingleton<cNameGenerator>
{
public:
    cNameGenerator() { Load(); }

    /// Reads the file again.
    void Load();

    /// The channel of the names that become game state, which every machine of a network game draws alike.
    static constexpr int SHARED_CHANNEL = 22;

    /// Each record of the type, whose case counts, may add a word. The draws are from the given channel: a name that
    /// only one machine shows must come from a channel that the game state does not draw. Throws cException if no
    /// word was added.
    CString GenerateName(std::string_view type, int channel = SHARED_CHANNEL) const;

private:
    struct cRecord
    {
        explicit cRecord(const cIASection& section);

        CString m_Type;
        bool m_IsQuoted = false;
        int m_Chance = 0; ///< In percent.
        std::vector<CString> m_Names;
    };

    std::vector<cRecord> m_Records;
};
