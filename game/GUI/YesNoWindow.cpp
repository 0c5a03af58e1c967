#include "game/GUI/YesNoWindow.h"

#include "COMMON/Velloc/Controls/VellocText.h"

cYesNoWindow::cYesNoWindow(cVellocScreen* covered, cCallback callback, CString title, CString firstCaption,
                           CString secondCaption)
    : cGameScreen("YesNoWindow"),
      m_CoveredScreen(covered),
      m_Callback(std::move(callback)),
      m_Title(std::move(title)),
      m_FirstCaption(std::move(firstCaption)),
      m_SecondCaption(std::move(secondCaption))
{
    BindScreen<&cYesNoWindow::OnActivate>(EventActivate);
    BindScreen<&cYesNoWindow::OnDeactivate>(EventDeactivate);
    const std::pair<const char*, const CString*> texts[] = {
        {"TitleText", &m_Title}, {"Button1Text", &m_FirstCaption}, {"Button2Text", &m_SecondCaption}};
    for (const auto& [name, text] : texts)
        if (auto* control = RequireControl<cVellocText>(name))
            control->SetText("#acenter#" + *text);
    for (const char* name : {"Background", "YesButton", "NoButton"})
        RequireControl(name);
    if (!m_Screen)
        return;
    m_Screen->Activate();
    if (m_CoveredScreen)
        m_CoveredScreen->m_InputLock = true;
}

cYesNoWindow::~cYesNoWindow()
{
    if (m_Destroyed)
        *m_Destroyed = true;
    if (!m_Screen)
        return;
    m_Callback = nullptr;
    if (IsActive())
        m_Screen->Deactivate();
    m_Screen->m_Events.RemoveTarget(this);
    for (const char* name : {"YesButton", "NoButton"})
        if (cVellocControl* button = m_Screen->FindControl(name))
            button->m_Events.RemoveTarget(this);
}

void cYesNoWindow::OnActivate()
{
    for (const char* name : {"Background", "YesButton", "NoButton"})
        if (cVellocControl* control = m_Screen->FindControl(name))
            control->Show();
    BindControl<&cYesNoWindow::OnYes>("YesButton", EventButtonPressed);
    BindControl<&cYesNoWindow::OnNo>("NoButton", EventButtonPressed);
}

void cYesNoWindow::OnDeactivate()
{
    if (m_CoveredScreen)
        m_CoveredScreen->m_InputLock = false;
}

void cYesNoWindow::OnYes()
{
    Answer(ANSWER_FIRST);
}

void cYesNoWindow::OnNo()
{
    Answer(ANSWER_SECOND);
}

void cYesNoWindow::Answer(int answer)
{
    if (!IsActive())
        return;
    // The asker may destroy this window in its answer, and ask another question on the same interface screen.
    // The callback runs from a copy, so that it outlives the window, and the window is closed only if it is still
    // there: its destructor has closed it otherwise.
    bool destroyed = false;
    m_Destroyed = &destroyed;
    if (const cCallback callback = m_Callback)
        callback(answer);
    if (destroyed)
        return;
    m_Destroyed = nullptr;
    m_Screen->Deactivate();
}
