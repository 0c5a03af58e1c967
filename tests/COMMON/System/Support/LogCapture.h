#pragma once

#include "COMMON/System/Logs.h"
#include "tests/Support/FatalError.h"

#include <string>
#include <vector>

/// Switches a log on and keeps the lines written to it, for as long as it exists:
///
///     cLogCapture warnings(WarningLog);
///     LoadShip("missing");
///     EXPECT_THAT(warnings.GetText(), HasSubstr("missing"));
class cLogCapture final : private cLogObserver
{
public:
    explicit cLogCapture(cLogFile& log);
    ~cLogCapture();

    /// The messages, without the time prefix.
    std::vector<std::string> GetLines() const;

    /// All of them, each ended by a line feed.
    std::string GetText() const;

private:
    void OnLogLine(const CString& message) override;

    cLogFile& m_Log;
    bool m_WasEnabled;
    cLogObserver* m_Replaced = nullptr;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

namespace Testing
{
/// For the rest of the test an ErrorLog line is written and returns, as when the player answers No in its box.
void ContinueAfterErrors();
} // namespace Testing
