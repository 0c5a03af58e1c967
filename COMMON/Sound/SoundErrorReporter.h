#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// Brings the sound system's fatal errors to a handler on the main thread, which is the one that first
/// asks for the reporter. The default handler shows the error and ends the program. If a handler
/// returns, the sound at fault stays silent and everything else goes on.
class cSoundErrorReporter : public tSingleton<cSoundErrorReporter>
{
public:
    using tHandler = std::function<void(const CString& text)>;

    cSoundErrorReporter();

    void SetHandler(tHandler handler) { m_Handler = std::move(handler); }

    /// Any thread may report. The errors of other threads wait for DeliverPending.
    void Report(const CString& text);
    void DeliverPending();

private:
    const std::thread::id m_MainThread = std::this_thread::get_id();
    tHandler m_Handler;
    std::mutex m_Mutex;
    std::vector<CString> m_Pending;
};

/// Reports a fatal error with a printf-style text.
template <class... Arguments> void ReportSoundError(const char* format, const Arguments&... arguments)
{
    cSoundErrorReporter::Get().Report(CStringFormat(format, arguments...));
}
