#pragma once

#include <functional>
#include <string>

namespace Os
{
enum class eSeverity
{
    Information,
    Warning,
    Error
};

enum class eButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};

enum class eAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

struct cMessageBoxRequest
{
    std::string m_Title;
    std::string m_Text;
    eSeverity m_Severity = eSeverity::Information;
    eButtons m_Buttons = eButtons::Ok;
};

/// Prints the message to stderr, as ToPrintable makes it, and shows it too if the program has a presenter and
/// DialogsAllowed. While a box is shown, a termination request ends the program and the box (cTerminationWatch). A box
/// that is not shown gets the SafeAnswer.
eAnswer ShowMessageBox(const cMessageBoxRequest& request);

/// Draws a box and waits for its answer. Each program installs the one of its window library.
using cMessageBoxPresenter = std::function<eAnswer(const cMessageBoxRequest&)>;
void SetMessageBoxPresenter(cMessageBoxPresenter presenter);

/// False with no display, or with BRELLOMONT_NO_DIALOGS=1.
bool DialogsAllowed();

/// The answer that changes nothing: Cancel where it is offered, else No, else Ok.
eAnswer SafeAnswer(eButtons buttons);
} // namespace Os
