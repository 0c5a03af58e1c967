#include "tools/Tracewell/ElementSnapshot.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptElements.h"

CString cElementSnapshot::GetLabel() const
{
    const std::string_view kind = ScriptElementName(static_cast<eScriptElement>(m_Record.kind));
    return CStringFormat("%s (%s)", kind.empty() ? "Unknown" : kind, m_Record.elementText.Get());
}

std::vector<cElementSnapshot::cParameter> cElementSnapshot::GetParameters() const
{
    const auto lines = GetLines();
    std::vector<cParameter> parameters;
    for (size_t line = 0; line < lines.size(); line += 2)
        parameters.push_back({lines[line].Get(), line + 1 < lines.size() ? lines[line + 1].Get() : ""});
    return parameters;
}

bool cElementSnapshot::Contains(std::string_view pattern) const
{
    const auto holdsPattern = [lowered = StringToLower(pattern)](const auto& text) {
        return StringToLower(text.Get()).Contains(lowered);
    };
    return holdsPattern(m_Record.elementText) || std::ranges::any_of(GetLines(), holdsPattern);
}

void cElementSnapshot::SetBreakpoint(bool isOn)
{
    m_Record.breakpoint = isOn;
    m_IsChanged = true;
}

const ScriptDebugBlock& cElementSnapshot::HandBack()
{
    m_IsChanged = false;
    return m_Record;
}

std::span<const tDebugText<200>> cElementSnapshot::GetLines() const
{
    const size_t count = m_Record.lineCount > 0 ? static_cast<size_t>(m_Record.lineCount) + 1 : 0;
    return std::span(m_Record.data).first(std::min(count, ScriptDebugBlock::MAX_LINES));
}
