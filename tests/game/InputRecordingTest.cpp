#include "game/InputRecording.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/Settings/ProgramFlags.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

using enum cWindowEvent::eKind;

namespace
{
class InputRecording : public cNullGraphicsTest
{
protected:
    InputRecording() : cNullGraphicsTest(1600, 1200) { MouseState().Reset(); }
    ~InputRecording() override { MouseInputEnabled = true; }
};
} // namespace

TEST_F(InputRecording, ButtonsBecomeKeysAtTheVirtualPosition)
{
    RecordInput({ButtonDown, KEY_RIGHT_BUTTON, {400, 300}});
    EXPECT_EQ(MouseState().GetWholePosition(), tVec2<int>(200, 150));
    EXPECT_TRUE(IsKeyDown(KEY_RIGHT_BUTTON));

    RecordInput({ButtonUp, KEY_RIGHT_BUTTON, {400, 300}});
    UpdateKeyStates();
    EXPECT_FALSE(IsAnyButtonDown());
}

TEST_F(InputRecording, WithMouseInputOffOnlyTheKeyboardCounts)
{
    MouseInputEnabled = false;
    RecordInput({ButtonDown, KEY_LEFT_BUTTON, {400, 300}});
    RecordInput({KeyDown, KEY_LEFT_BUTTON});
    RecordInput({KeyDown, KEY_ESCAPE});
    RecordInput({Character, 'a'});

    EXPECT_EQ(MouseState().GetWholePosition(), tVec2<int>(100, 100));
    EXPECT_FALSE(IsAnyButtonDown());
    EXPECT_TRUE(IsKeyDown(KEY_ESCAPE));
    EXPECT_EQ(GetTypedCharacters(), "a");
}

TEST_F(InputRecording, NoKeyStaysDownAfterTheFocusIsLost)
{
    RecordInput({KeyDown, KEY_ALT});
    RecordInput({Deactivated});

    EXPECT_FALSE(IsKeyDown(KEY_ALT));
}

TEST_F(InputRecording, WhileRecordingTheMouseWaitsForTheStepAndWhileReplayingTheRealOneIsNotHeard)
{
    cMouseAnimator& recorder = cMouseAnimator::Get();
    recorder.StartRecording("window.mou");
    RecordInput({KeyUp, KEY_ESCAPE});
    RecordInput({ButtonDown, KEY_LEFT_BUTTON, {400, 300}});
    RecordInput({KeyDown, 'Q'});
    RecordInput({Character, 'q'});
    EXPECT_FALSE(IsKeyDown(KEY_LEFT_BUTTON)) << "the button falls on the recorder's step";
    recorder.RecordStep(0);
    EXPECT_TRUE(IsKeyDown(KEY_LEFT_BUTTON));
    ASSERT_EQ(recorder.m_Frames.size(), 1u);
    EXPECT_EQ(recorder.m_Frames[0].m_MouseX, 400);
    EXPECT_EQ(recorder.m_Frames[0].m_LeftButton, 1);
    EXPECT_EQ(recorder.m_Frames[0].m_Events,
              (std::vector<cInputEvent>{{'Q', cInputEvent::KEY_DOWN}, {'q', cInputEvent::CHARACTER}}));
    recorder.StopRecording();

    recorder.Play("window.mou", false);
    RecordInput({MouseMove, 0, {10, 10}});
    EXPECT_EQ(MouseState().GetPixel(), tVec2<int>(400, 300));
    recorder.StopPlayback();
    RecordInput({MouseMove, 0, {10, 10}});
    EXPECT_EQ(MouseState().GetPixel(), tVec2<int>(10, 10));
    cMouseAnimator::Destroy();
}
