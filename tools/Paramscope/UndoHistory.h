#pragma once

#include <optional>
#include <string>
#include <vector>

/// The way back through the edits of a text. It is shown the whole text after each, and keeps only what differs.
class cUndoHistory
{
public:
    /// Put m_Text in place of the m_Length characters at m_Start.
    struct cReplacement
    {
        size_t m_Start;
        size_t m_Length;
        std::wstring m_Text;
    };

    /// Begins anew with this text.
    void Reset(std::wstring text);

    /// Makes a step of whatever has changed. Characters typed in a row on one line join the step before.
    void Record(std::wstring text);

    bool CanUndo() const { return !m_Steps.empty(); }

    /// What takes the last step back; the caller must do the same to its own text.
    std::optional<cReplacement> Undo();

private:
    bool ContinuesTyping(const cReplacement& step) const;

    std::wstring m_Text;
    std::vector<cReplacement> m_Steps;
};
