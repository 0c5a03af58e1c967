#pragma once

#include "COMMON/Velloc/VellocControl.h"

class cVellocButton;
class cVellocText;

/// A number that two buttons of its screen raise and lower, and that a text control shows without its fraction.
/// An arrow repeats when it is held; dragging off it turns the mouse's vertical movement into changes.
/// Every update fires EventValueChanged, whether or not the value has changed. It has no state images.
class cVellocSpinner : public cVellocControl
{
    DECLARE_KIND(cVellocSpinner, cVellocControl);

    cVellocSpinner(const cIASection& block, cVellocScreen& screen, int index);

    /// Clamps the value and shows it. Until then, nothing notices a write to the three below.
    void UpdateValue();

    void LoadImages() override { LinkButtons(); }

    float m_ActValue;
    float m_MinValue;
    float m_MaxValue;

private:
    void LinkButtons();
    const cVellocButton* LinkArrow(const CString& name, int direction);

    void OnArrowPressed(int direction);
    void OnArrowHeld(int direction);
    void OnArrowMouseEnter();
    void OnArrowMouseLeave();
    void OnArrowMouseMove();

    bool IsOverArrows() const;

    /// Switches between clicking and dragging by where the mouse is. True for dragging.
    bool UpdateMode();
    void StartDrag();
    void FollowDrag();

    float m_ClickStep;
    float m_MouseMoveStep; ///< For each virtual unit of a drag.
    int m_DelayTime;       ///< Milliseconds until a held arrow repeats.

    CString m_UpButtonName;
    CString m_DownButtonName;
    CString m_TextName;
    const cVellocButton* m_pUpButton = nullptr;
    const cVellocButton* m_pDownButton = nullptr;
    cVellocText* m_pText = nullptr;

    int m_ArrowState = 0; ///< Counts the arrows that the mouse has entered and not left; 0 stands for dragging.
    float m_DragStartY = 0;
    float m_DragStartValue;
    uint32_t m_PressTime = 0;
};
