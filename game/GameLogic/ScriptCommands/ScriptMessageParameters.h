#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"

#include <functional>
#include <optional>
#include <vector>

/// The parameters that the statements of the message commands share: the message's identifier, the empire that it
/// is meant for and the texts for its markers ^0 to ^9. Every pair is evaluated before the empire decides anything,
/// so that each machine of a network game evaluates, and draws random numbers for, the same pairs.
struct cScriptMessageParameters
{
    /// The text that stands for an absent parameter 1 to 9.
    static constexpr auto OMITTED = "-* Elhagyhato *-";
    static constexpr size_t TEXT_COUNT = 10;

    CString m_MessageId;
    std::optional<CString> m_Empire; ///< Absent when no pair names it.
    std::vector<CString> m_Texts = std::vector<CString>(TEXT_COUNT);

    /// Evaluates, in the element's order, "messageid", "empireid" and "param0" to "param9" as strings; a pair of
    /// another name goes to `other` with its name in lower case, and is skipped without one.
    static cScriptMessageParameters
    Read(cScriptEvaluator& evaluator, const cScriptParameters& parameters,
         const std::function<void(const CString& name, const CString& text)>& other = {});

    /// Whether an empire is named and it is not the one that this machine's player leads; an identifier of no
    /// empire names another's.
    bool NamesOtherEmpire() const;

    /// The two trace lines: the first given, then the ten texts between quotes.
    void WriteTrace(const CString& firstLine) const;

    /// The function forms' signature: no result, and eleven texts.
    static std::vector<eScriptType> Signature();

    /// The name of this machine's player's empire, empty without one.
    static CString OwnEmpireName();
};
