#include "COMMON/Sound/SoundResult.h"

#include "COMMON/Sound/SoundErrorReporter.h"

#include <algorithm>

namespace
{
struct cFailureText
{
    eSoundResult m_Result;
    const char* m_Text;
};

using enum eSoundResult;

// clang-format off
constexpr cFailureText FAILURE_TEXTS[] = {
    {Allocated, "The call failed because resources (such as a priority level) were already being used by another caller."},
    {ControlUnavailable, "The control (vol,pan,etc.) requested by the caller is not available."},
    {InvalidParameter, "An invalid parameter was passed to the returning function."},
    {InvalidCall, "This call is not valid for the current state of this object"},
    {Failed, "An undetermined error occured inside the DirectSound subsystem"},
    {PriorityNeeded, "The caller does not have the priority level required for the function to succeed."},
    {OutOfMemory, "Not enough free memory is available to complete the operation"},
    {BadFormat, "The specified WAVE format is not supported"},
    {Unsupported, "The function called is not supported at this time"},
    {NoDriver, "No sound driver is available for use"},
    {AlreadyInitialized, "This object is already initialized"},
    {NoAggregation, "This object does not support aggregation"},
    {BufferLost, "The buffer memory has been lost, and must be restored."},
    {OtherAppHasPriority, "Another app has a higher priority level, preventing this call from succeeding."},
    {Uninitialized, "This object has not been initialized."},
    {DriverTooOld, "DirectX 8.0 Required!"},
    {BufferTooSmall, "The buffer size is not great enough to enable effects processing."},
    {NoInterface, "The requested COM interface is not available"},
};
// clang-format on
} // namespace

bool CheckSoundResult(eSoundResult result, bool fatal)
{
    if (result == Ok || result == NothingToDo)
        return true;

    if (fatal)
    {
        const auto* failure = std::ranges::find(FAILURE_TEXTS, result, &cFailureText::m_Result);
        ReportSoundError("%s", failure != std::end(FAILURE_TEXTS) ? failure->m_Text : "");
    }
    return false;
}
