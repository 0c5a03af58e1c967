#include "COMMON/Sound/SoundErrorReporter.h"

#include "COMMON/Platform/Os/Debugger.h"
#include "COMMON/Platform/Os/MessageBox.h"

#include <cstdlib>

namespace
{
constexpr int LONGEST_TEXT = 255;

void ShowErrorAndQuit(const CString& text)
{
    using namespace Os;
    ShowMessageBox({"Sound System Error", text.Str() + "\n", eSeverity::Error});
    const eAnswer answer =
        ShowMessageBox({"Choose an option", "Press YES to debug, NO to quit", eSeverity::Error, eButtons::YesNo});
    if (answer != eAnswer::Yes || !BreakIntoDebugger())
        std::exit(-1);
}
} // namespace

cSoundErrorReporter::cSoundErrorReporter() : m_Handler(ShowErrorAndQuit) {}

void cSoundErrorReporter::Report(const CString& text)
{
    {
        const std::scoped_lock lock(m_Mutex);
        m_Pending.push_back(text.Left(LONGEST_TEXT));
    }
    if (std::this_thread::get_id() == m_MainThread)
        DeliverPending();
}

void cSoundErrorReporter::DeliverPending()
{
    std::vector<CString> errors;
    {
        const std::scoped_lock lock(m_Mutex);
        errors.swap(m_Pending);
    }
    for (const CString& text : errors)
        m_Handler(text);
}
