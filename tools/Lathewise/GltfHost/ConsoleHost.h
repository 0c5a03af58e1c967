#pragma once

#include "tools/Lathewise/HostApi/HostInterface.h"

#include <iosfwd>
#include <optional>
#include <string>

/// Serves a plug-in from a text stream.
class cConsoleHost final : public cHostInterface
{
public:
    /// Progress is shown only on a terminal, in one line that is written over.
    /// A fixed time stands in for both the clock and the random seed, so that an export can be repeated.
    cConsoleHost(std::ostream& out, bool isTerminal, std::optional<uint32_t> fixedTime);

    void ShowMessage(std::string_view caption, std::string_view text) override;
    void ShowLogLine(std::string_view line) override;
    void OpenProgressWindow(std::string_view title) override;
    void ShowProgress(std::string_view activity, std::string_view figure) override;
    void CloseProgressWindow() override;
    uint32_t GetCalendarTime() const override;
    uint32_t GetRandomSeed() const override;

    bool HasShownMessage() const { return m_HasShownMessage; }

private:
    void SetStatusLine(std::string line);

    std::ostream& m_Out;
    bool m_IsTerminal;
    std::optional<uint32_t> m_FixedTime;
    std::string m_ProgressTitle;
    std::string m_StatusLine;
    bool m_HasShownMessage = false;
};
