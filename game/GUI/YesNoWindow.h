#pragma once

#include "game/GUI/GameScreen.h"

#include <functional>

/// A question with two answers over another screen, whose captions the asker chooses. It opens when it is made,
/// locks the screen beneath, and on a press of either button tells the asker 1 (the first) or 2 (the second) before
/// it closes and unlocks that screen. A closed window is not opened again; the asker destroys it when it likes.
class cYesNoWindow : public cGameScreen
{
public:
    enum eAnswer : int
    {
        ANSWER_FIRST = 1,
        ANSWER_SECOND = 2,
    };

    using cCallback = std::function<void(int answer)>;

    cYesNoWindow(cVellocScreen* covered, cCallback callback, CString title, CString firstCaption,
                 CString secondCaption);
    /// Closes a window that is still open, without an answer, so that the screen beneath takes input again, and
    /// leaves the interface screen and its buttons calling nothing of it.
    ~cYesNoWindow() override;

    cVellocScreen* m_CoveredScreen; ///< Not owned; may be null.
    cCallback m_Callback;
    CString m_Title;
    CString m_FirstCaption;
    CString m_SecondCaption;

private:
    void OnActivate();
    void OnDeactivate();
    void OnYes();
    void OnNo();
    void Answer(int answer);

    bool* m_Destroyed = nullptr; ///< While an answer is being given: set when the asker destroys the window.
};
