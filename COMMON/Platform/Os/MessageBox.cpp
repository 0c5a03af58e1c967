#include "COMMON/Platform/Os/MessageBox.h"

#include "COMMON/Platform/Os/Terminal.h"
#include "COMMON/Platform/Os/TerminationRequest.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Os
{
namespace
{
struct cPresenterSlot
{
    std::mutex m_Mutex;
    cMessageBoxPresenter m_Presenter;
};

cPresenterSlot& Slot()
{
    // Never destroyed: exit handlers still report.
    static cPresenterSlot& slot = *new cPresenterSlot;
    return slot;
}

cMessageBoxPresenter CurrentPresenter()
{
    const std::scoped_lock lock(Slot().m_Mutex);
    return Slot().m_Presenter;
}

std::string_view Environment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}
} // namespace

eAnswer ShowMessageBox(const cMessageBoxRequest& request)
{
    std::fprintf(stderr, "%s: %s\n", ToPrintable(request.m_Title).c_str(), ToPrintable(request.m_Text).c_str());

    const cMessageBoxPresenter presenter = CurrentPresenter();
    if (!presenter || !DialogsAllowed())
        return SafeAnswer(request.m_Buttons);

    // The program's loop waits for the box, and cannot hear SIGTERM; nor would the box end with the program.
    const cTerminationWatch watch;
    return presenter(request);
}

void SetMessageBoxPresenter(cMessageBoxPresenter presenter)
{
    const std::scoped_lock lock(Slot().m_Mutex);
    Slot().m_Presenter = std::move(presenter);
}

bool DialogsAllowed()
{
    const bool hasDisplay = !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty();
    return hasDisplay && Environment("BRELLOMONT_NO_DIALOGS") != "1";
}

eAnswer SafeAnswer(eButtons buttons)
{
    if (buttons == eButtons::Ok)
        return eAnswer::Ok;
    return buttons == eButtons::YesNo ? eAnswer::No : eAnswer::Cancel;
}
} // namespace Os
