#pragma once

#include "COMMON/System/Root.h"

/// What the program shows while it has no start screen: the title and a Quit button over a live scene.
class cPreviewScreen : public cRoot
{
public:
    cPreviewScreen();
    ~cPreviewScreen() override;

    void Show();

private:
    void OnQuit();
    void PollOptionsLink();
};
