#include "tests/COMMON/System/Support/LogCapture.h"

cLogCapture::cLogCapture(cLogFile& log) : m_Log(log), m_WasEnabled(log.IsEnabled())
{
    m_Replaced = log.SetObserver(this);
    log.SetEnabled(true);
}

cLogCapture::~cLogCapture()
{
    m_Log.SetEnabled(m_WasEnabled);
    m_Log.SetObserver(m_Replaced);
}

std::vector<std::string> cLogCapture::GetLines() const
{
    const std::scoped_lock lock(m_Mutex);
    return m_Lines;
}

std::string cLogCapture::GetText() const
{
    std::string text;
    for (const std::string& line : GetLines())
        text += line + '\n';
    return text;
}

void cLogCapture::OnLogLine(const CString& message)
{
    const std::scoped_lock lock(m_Mutex);
    m_Lines.emplace_back(message);
}

void Testing::ContinueAfterErrors()
{
    ErrorLog.SetWantToDebug(true);
}
