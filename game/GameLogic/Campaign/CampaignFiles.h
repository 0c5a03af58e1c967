#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

/// The campaign data files of the folder "Save\\CampaignSave": what the transfer between two missions writes, so that
/// the campaign can go on later. A file is named after the next mission and a number, "Mission4 007.cdat".
class cCampaignFiles
{
public:
    static constexpr const char* FOLDER = "Save\\CampaignSave\\";
    /// The longest name that a player may give a file.
    static constexpr size_t MAX_NAME_LENGTH = 120;

    /// "<next level> NNN.cdat" with one more than the highest number of the names that begin with the level's name,
    /// with regard to case, the number read from one character after it; no such name gives 001.
    static CString ProposeName(const CString& nextLevel, const std::vector<CString>& existing);
    /// The same over the files "*.cdat" of the folder.
    static CString ProposeName(const CString& nextLevel);

    /// One plain file name: no separator of either kind, no colon, no control character, no leading dot, not empty
    /// and not longer than MAX_NAME_LENGTH. The typed name is joined to the folder, so anything else could reach
    /// another.
    static bool IsValidName(const CString& name);

    /// Writes the campaign's data under that name in the folder. A name that is no plain file name, or a file that
    /// cannot be written, is told in a system line and writes nothing; the campaign goes on either way. Returns
    /// whether the file was written.
    static bool Save(const CString& name);
};
