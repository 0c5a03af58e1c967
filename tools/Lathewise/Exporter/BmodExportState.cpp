#include "tools/Lathewise/Exporter/BmodExportState.h"

#include "tools/Lathewise/Exporter/Names.h"

#include <fstream>
#include <utility>

cBmodExportState::cBmodExportState(std::string outputName, cHostInterface& host)
    : m_OutputName(std::move(outputName)), m_Host(host)
{
    const std::string_view baseName = GetFileNameOfPath(m_OutputName);
    m_SkipLevelOfDetail = baseName.starts_with('#');
    m_KeepTexturePaths = m_SkipLevelOfDetail || baseName.starts_with('$');
}

cBmodExportState::~cBmodExportState()
{
    CloseProgressWindow();
}

std::string_view cBmodExportState::GetStoredTextureName(std::string_view path) const
{
    return m_KeepTexturePaths ? path : GetFileNameOfPath(path);
}

void cBmodExportState::Log(std::string_view message)
{
    // The host shows the line too, so a log that cannot be opened loses nothing.
    std::ofstream(LOG_FILE_NAME, std::ios::app) << message << '\n';
    m_Host.ShowLogLine(message);
    m_ErrorLogged = true;
}

void cBmodExportState::LogAboutOutput(std::string_view textAfterName)
{
    Log(m_OutputName + std::string(textAfterName));
}

void cBmodExportState::OpenProgressWindow()
{
    m_Host.OpenProgressWindow("Exporting model");
    m_ProgressWindowOpen = true;
}

void cBmodExportState::SetProgress(std::string_view text, int percent)
{
    m_ProgressText = text;
    SetProgressPercent(percent);
}

void cBmodExportState::SetProgressPercent(int percent)
{
    m_Host.ShowProgress(m_ProgressText, std::to_string(percent) + '%');
}

void cBmodExportState::CloseProgressWindow()
{
    if (std::exchange(m_ProgressWindowOpen, false))
        m_Host.CloseProgressWindow();
}
