#pragma once

#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Overlay/Support/OverlayFiles.h"
#include "tests/COMMON/Velloc/Support/VellocDriver.h"

namespace Testing
{
/// Replaces the interface by that of a description. Needs a device, and calls LoadOverlay unless there are fonts.
cVelloc& LoadInterface(std::string_view description);
} // namespace Testing

/// Notes the events of controls and screens, and the sounds that controls play, in the order in which they come.
class cVellocRecorder : public cRoot
{
public:
    /// Must be made before the interface is, and outlive it.
    cVellocRecorder();
    ~cVellocRecorder() override;

    /// Beside any handlers that are there. With no identifiers: all but the two of drawing.
    void Watch(const CString& label, cEventHolder& events, std::initializer_list<int> ids = {});

    /// What has come since the last call, as "Ok:5 Ok:11".
    std::string TakeEvents();

    /// Likewise, as "Ok:OnClickSound", whether or not the control's block has the key.
    std::string TakeSounds();

private:
    void OnEvent(int watch);

    std::vector<CString> m_Watches;
    CString m_Events;
    CString m_Sounds;
};

/// The fixture of interface tests: a null device, a manual clock, a driver and a recorder.
///
///     Load(R"([Menu] { [Ok] { type = "Button" TwoDArea = 10, 10, 80, 20 } })");
///     Watch("Ok", {EventButtonPressed});
///     Click("Ok");
///     EXPECT_EQ(TakeEvents(), "Ok:5");
class cVellocTest : public cNullGraphicsTest, protected cManualClock, public cVellocDriver, public cVellocRecorder
{
protected:
    explicit cVellocTest(int width = 800, int height = 600);
    ~cVellocTest() override;

    /// Activates every screen and runs a frame, so that the controls can be hit. The mouse is in the far corner.
    cVelloc& Load(std::string_view description);

    using cVellocRecorder::Watch;
    void Watch(const CString& control, std::initializer_list<int> ids = {});
    void WatchScreen(const CString& screen, std::initializer_list<int> ids);
};
