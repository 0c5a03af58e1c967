#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"
#include "game/GUI/GameScreen.h"

#include <functional>

/// The game's one modal question: a text with no button, one or two, over whatever screens are up. While it is open
/// every other interface screen is locked; when it closes, its callback hears the answer once.
class cMessageScreen : public cGameScreen, public tSingleton<cMessageScreen>
{
public:
    /// Which buttons the box has.
    enum eKind : int
    {
        KIND_NONE = 0, ///< Only the program closes it.
        KIND_OK = 1,
        KIND_CANCEL = 2,
        KIND_OK_CANCEL = 3,
        KIND_YES_NO = 4,
    };

    /// What the callback hears.
    enum eResult : int
    {
        RESULT_OK = 0,
        RESULT_CANCEL = 1,
        RESULT_YES = 2,
        RESULT_NO = 3,
        RESULT_NO_ANSWER = 4, ///< The program closed the box.
    };

    using cCallback = std::function<void(int result)>;

    cMessageScreen();

    /// Opens the box, or refills it if it is open; an earlier callback that has not been called is never called.
    void Show(CString text, int kind, cCallback callback = {});
    /// Calls the callback with the answer, if it has not heard one yet, then unlocks every screen and hides the box.
    void Close();

    bool IsOpen() const { return IsActive(); }

    CString m_Text;
    int m_Kind = KIND_NONE;
    int m_Result = RESULT_NO_ANSWER;
    cCallback m_Callback; ///< Empty once it has been called.

private:
    void OnActivate();
    void OnDeactivate();
    void OnButton1();
    void OnButton2();

    void LockOtherScreens(bool lock);
    void PlaceButton(const char* button, const char* label, tVec2<float> position);

    int m_ShowCount = 0; ///< Tells Close whether its callback opened the box again.
};
