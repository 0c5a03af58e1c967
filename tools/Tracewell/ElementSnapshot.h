#pragma once

#include "COMMON/Expression/ScriptDebugBlock.h"
#include "COMMON/Nomfc/CString.h"

#include <span>
#include <vector>

/// A script element as the game announced it. Later only its life and its breakpoint change.
class cElementSnapshot
{
public:
    struct cParameter
    {
        std::string_view m_Name;
        std::string_view m_Value;
    };

    explicit cElementSnapshot(const ScriptDebugBlock& record) : m_Record(record) {}

    const ScriptDebugBlock& GetRecord() const { return m_Record; }

    /// The kind and the text: "Command (StartTimer)".
    CString GetLabel() const;
    std::vector<cParameter> GetParameters() const;

    /// Whether the text or a parameter line holds the pattern, in any case of the letters A to Z.
    bool Contains(std::string_view pattern) const;

    void MarkDeleted() { m_Record.notDeleted = false; }

    /// The change waits here until the game asks for it.
    void SetBreakpoint(bool isOn);
    bool IsChanged() const { return m_IsChanged; }
    const ScriptDebugBlock& HandBack();

private:
    std::span<const tDebugText<200>> GetLines() const;

    ScriptDebugBlock m_Record;
    bool m_IsChanged = false;
};
