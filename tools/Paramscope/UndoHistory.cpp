#include "tools/Paramscope/UndoHistory.h"

#include <algorithm>

namespace
{
cUndoHistory::cReplacement FindWayBack(std::wstring_view before, std::wstring_view after)
{
    const size_t start = std::ranges::mismatch(before, after).in1 - before.begin();
    before.remove_prefix(start);
    after.remove_prefix(start);
    const size_t sameAtEnd =
        std::mismatch(before.rbegin(), before.rend(), after.rbegin(), after.rend()).first - before.rbegin();
    return {start, after.size() - sameAtEnd, std::wstring(before.substr(0, before.size() - sameAtEnd))};
}
} // namespace

void cUndoHistory::Reset(std::wstring text)
{
    m_Text = std::move(text);
    m_Steps.clear();
}

void cUndoHistory::Record(std::wstring text)
{
    if (text == m_Text)
        return;

    cReplacement step = FindWayBack(m_Text, text);
    m_Text = std::move(text);
    if (ContinuesTyping(step))
        ++m_Steps.back().m_Length;
    else
        m_Steps.push_back(std::move(step));
}

bool cUndoHistory::ContinuesTyping(const cReplacement& step) const
{
    const bool isOneCharacter = step.m_Length == 1 && step.m_Text.empty() && m_Text[step.m_Start] != L'\n';
    return isOneCharacter && CanUndo() && m_Steps.back().m_Start + m_Steps.back().m_Length == step.m_Start;
}

std::optional<cUndoHistory::cReplacement> cUndoHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;

    cReplacement step = std::move(m_Steps.back());
    m_Steps.pop_back();
    m_Text.replace(step.m_Start, step.m_Length, step.m_Text);
    return step;
}
