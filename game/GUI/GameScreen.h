#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/Events/Event.h"
#include "COMMON/System/Root.h"
#include "COMMON/Velloc/VellocControl.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <memory>
#include <string_view>
#include <vector>

/// The game logic of one interface screen, which it finds by name in the interface description and never owns.
/// Each game screen is a singleton (`class cHelpScreen : public cGameScreen, public tSingleton<cHelpScreen>`), and
/// its constructor attaches its handlers to the interface screen, to its controls and to its hot keys:
///
///     BindScreen<&cHelpScreen::OnShown>(EventActivate);
///     BindControl<&cHelpScreen::OnClose>("CloseButton", EventButtonReleased);
///     BindHotKey<&cHelpScreen::OnPage>("NextPage", EventKeyPressed, 1);
///
/// A binding replaces the target's earlier handler of the same identifier and keeps those of other identifiers.
/// A screen or control that the description lacks is noted for CheckInterfaceComplete; a missing hot key binds
/// nothing, silently.
class cGameScreen : public cRoot
{
public:
    explicit cGameScreen(const CString& name);
    /// Removes what this object registered with the real-time timer server.
    ~cGameScreen() override;

    cGameScreen(const cGameScreen&) = delete;
    cGameScreen& operator=(const cGameScreen&) = delete;

    /// Whether the interface screen is shown; false without one.
    bool IsActive() const { return m_Screen && m_Screen->m_Active; }

    /// Whether a live game screen is bound to that interface screen. One that none drives answers no close request
    /// and shows nothing of the game.
    static bool IsDriven(const cVellocScreen* screen);

    CString m_Name;
    cVellocScreen* m_Screen; ///< Null when the description has no screen of that name.

protected:
    template <auto Method> void BindScreen(int id)
    {
        if (m_Screen)
            m_Screen->SetEvent(cEvent::Make<Method>(id, Self<Method>()));
    }

    template <auto Method> void BindControl(std::string_view control, int id)
    {
        if (cVellocControl* found = RequireControl(control))
            found->SetEvent(cEvent::Make<Method>(id, Self<Method>()));
    }

    /// For a handler given a value fixed here, as one handler for several rows or keys.
    template <auto Method> void BindControl(std::string_view control, int id, int value)
    {
        if (cVellocControl* found = RequireControl(control))
            found->SetEvent(cEvent::Make<Method>(id, Self<Method>(), value));
    }

    template <auto Method> void BindHotKey(std::string_view name, int id)
    {
        if (m_Screen)
            m_Screen->SetHotKeyHandler(name, cEvent::Make<Method>(id, Self<Method>()));
    }

    template <auto Method> void BindHotKey(std::string_view name, int id, int value)
    {
        if (m_Screen)
            m_Screen->SetHotKeyHandler(name, cEvent::Make<Method>(id, Self<Method>(), value));
    }

    /// The control, or null after noting it as missing.
    cVellocControl* RequireControl(std::string_view name) const;

    /// The same for a control of a given class.
    template <class Control> Control* RequireControl(std::string_view name) const
    {
        cVellocControl* found = RequireControl(name);
        Control* typed = KindCast<Control>(found);
        if (found && !typed)
            NoteMissing(m_Name + "/" + CString(name) + " (of another kind)");
        return typed;
    }

public:
    /// Adds a line to what CheckInterfaceComplete reports.
    static void NoteMissing(const CString& what);

private:
    template <auto Method> tClassOfMethod<Method>* Self() { return static_cast<tClassOfMethod<Method>*>(this); }
};

/// Throws one cException that names every screen, control and picture that the screens made so far looked for in
/// vain, or does nothing if none was missing.
void CheckInterfaceComplete();

/// Notes every screen that the game needs and the interface description lacks, whether or not a game screen drives
/// it yet.
void RequireGameScreens();

/// Adds a file of the interface, such as a picture, to what CheckInterfaceComplete reports.
void NoteMissingInterfaceFile(const CString& fileName);

/// What the game screens have found missing so far, oldest first.
const std::vector<CString>& GetMissingInterfaceParts();

/// Forgets what was noted, as a new interface requires.
void ClearMissingInterfaceParts();
