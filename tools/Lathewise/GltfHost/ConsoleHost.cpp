#include "tools/Lathewise/GltfHost/ConsoleHost.h"

#include <ctime>
#include <ostream>

namespace
{
constexpr std::string_view ERASE_LINE = "\r\x1b[K";
}

cConsoleHost::cConsoleHost(std::ostream& out, bool isTerminal, std::optional<uint32_t> fixedTime)
    : m_Out(out), m_IsTerminal(isTerminal), m_FixedTime(fixedTime)
{
}

void cConsoleHost::ShowMessage(std::string_view caption, std::string_view text)
{
    ShowLogLine(std::string(caption) + ": " + std::string(text));
    m_HasShownMessage = true;
}

void cConsoleHost::ShowLogLine(std::string_view line)
{
    SetStatusLine("");
    m_Out << line << std::endl;
}

void cConsoleHost::OpenProgressWindow(std::string_view title)
{
    m_ProgressTitle = title;
    SetStatusLine(m_ProgressTitle);
}

void cConsoleHost::ShowProgress(std::string_view activity, std::string_view figure)
{
    SetStatusLine(activity.empty() ? m_ProgressTitle : std::string(activity) + "  " + std::string(figure));
}

void cConsoleHost::CloseProgressWindow()
{
    SetStatusLine("");
}

uint32_t cConsoleHost::GetCalendarTime() const
{
    return m_FixedTime.value_or(static_cast<uint32_t>(std::time(nullptr)));
}

uint32_t cConsoleHost::GetRandomSeed() const
{
    return m_FixedTime.value_or(GetCalendarTime() + static_cast<uint32_t>(std::clock()));
}

void cConsoleHost::SetStatusLine(std::string line)
{
    if (!m_IsTerminal || line == m_StatusLine)
        return;
    m_StatusLine = std::move(line);
    m_Out << ERASE_LINE << m_StatusLine << std::flush;
}
