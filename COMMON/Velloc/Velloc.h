#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Velloc/VellocHotKeys.h"
#include "COMMON/Velloc/VellocToolTip.h"

#include <array>

class cVellocControl;
class cVellocScreen;

/// The game's interface: its screens, and what no single one owns, which is the focus, the mouse and the tool tips.
/// Each frame the application calls Draw, draws the cursor, and calls ProcessInput and UpdateKeyStates.
class cVelloc : public cRoot, public tSingleton<cVelloc>
{
public:
    /// Builds the interface from its description, unless it exists. Needs the device, and the fonts for laying out.
    /// A file that is missing or damaged throws a cException, and leaves no interface.
    static cVelloc& Create(const CString& fileName);

    /// Null before Create, and after Destroy. While the screens are being built it is there already.
    static cVelloc* Get() { return GetIfExists(); }

    ~cVelloc() override;

    void Draw();

    /// Runs the hot keys, and turns what has changed since the last call into input for controls and screens.
    void ProcessInput();

    /// The first with exactly that name, or null.
    cVellocScreen* FindScreen(std::string_view name) const;

    /// From the bottom to the top.
    const std::vector<std::unique_ptr<cVellocScreen>>& GetScreens() const { return m_Screens; }

    /// On every screen, active or not.
    void FireScreenEvent(int id);

    /// Takes the focus from its holder and offers it to the control, if any, which accepts with SetFocusSilently.
    void SetFocus(cVellocControl* control);
    void SetFocusSilently(cVellocControl* control) { m_FocusControl = control; }
    cVellocControl* GetFocus() const { return m_FocusControl; }

    cVellocControl* GetMouseOverControl() const { return m_MouseOverControl; }

    /// Takes the focus from a control that is being hidden, and the mouse too unless the control captures it.
    void ForgetControl(const cVellocControl* control);

    /// The movement that is being dispatched.
    int GetWheelDelta() const;

    /// Hides the tool tip until the delay has passed again.
    void ResetToolTip();

    const cVellocToolTipStyle& GetToolTipStyle() const { return m_ToolTipStyle; }

    /// Null if the description has none, and once the screens have been built.
    const cIASection* GetToolTipBlock() const { return m_ToolTipBlock; }

    cVellocControl* m_CaptureControl = nullptr; ///< Takes all mouse input, as an open menu does.
    bool m_HotKeyPass = true;                   ///< An edit field clears it while it has the focus.
    bool m_ShowMouseAreas = false;              ///< Buttons outline where they can be hit.
    int m_ToolTipDelay = 5;                     ///< In tenths of a second.
    int m_WheelTotal = 0;                       ///< The application adds every movement to it, WHEEL_NOTCH for a notch.

private:
    friend tSingleton;
    cVelloc() = default;

    void Load(const CString& fileName);
    void ReadToolTipSettings(const cIASection& block);
    void OnToolTipTick() { ++m_ToolTipTicks; }
    void DrawToolTip();

    // The steps of ProcessInput, in VellocDispatch.cpp.
    struct cPointer;
    void RunHotKeys();
    cVellocScreen* FindScreenAt(tVec2<int> position) const;
    void UpdateMouseOverControl(const cPointer& pointer);
    /// The control that took the press of a button which is still held, or null. A button that went up in this frame
    /// holds nothing any more: a press that comes in the same frame goes to what is under the pointer.
    cVellocControl* FindHoldingControl() const;
    bool IsAnyButtonPressedOnControl() const;
    void DispatchMotion(const cPointer& pointer, cVellocControl* formerControl, bool moved);
    void DispatchWheel(const cPointer& pointer);
    void DispatchButtons(const cPointer& pointer);
    /// The index is that of the button in the order of dispatch: left, right, middle.
    void DispatchPress(const cPointer& pointer, size_t index);
    void DispatchRelease(const cPointer& pointer, size_t index);
    void DispatchKeys(cVellocScreen* screen);
    void RememberMouse(tVec2<float> position);

    cVellocControl* m_FocusControl = nullptr;
    cVellocControl* m_MouseOverControl = nullptr;
    /// By button: the control that took its press, which keeps the mouse while the button is held and gets its
    /// release. Null for a press on a control that does not keep the mouse.
    std::array<cVellocControl*, 3> m_PressedControls{};

    std::array<bool, 3> m_ButtonsWereDown{};
    tVec2<float> m_PreviousMousePosition;
    int m_WheelDispatched = 0;
    cVellocProcessedHotKeys m_ProcessedHotKeys;

    cVellocToolTipStyle m_ToolTipStyle;
    const cIASection* m_ToolTipBlock = nullptr;
    std::optional<tVec2<float>> m_ToolTipAnchor; ///< Where the mouse was when the tool tip appeared.
    int m_ToolTipTicks = 0;

    std::vector<std::unique_ptr<cVellocScreen>> m_Screens;
};
