#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <vector>

/// The level that the host has chosen, as the other players learn of it.
struct cPlayerInfo
{
    /// What the level prescribes for the player of one empire; -1 where the player chooses.
    struct tPair
    {
        int32_t m_Team = -1;
        int32_t m_Race = -1;

        bool operator==(const tPair&) const = default;
    };

    int32_t m_EmpireCount = 0;
    int32_t m_TeamCount = 0;
    CString m_Name;
    CString m_Description;
    CString m_FileName; ///< Without its directory.
    bool m_PlayerOptionsDisabled = false;
    int32_t m_AINumber = -1;
    std::vector<tPair> m_Empires;
    std::vector<int32_t> m_FixedOptions; ///< The indices of the options that the level does not leave to the host.

    bool operator==(const cPlayerInfo&) const = default;
};
