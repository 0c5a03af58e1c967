#pragma once

#include "COMMON/Platform/Gpu/GpuTexture.h"
#include "COMMON/Sound/Video/VideoHost.h"

#include <functional>

class cWindow;
struct cWindowEvent;

/// Shows videos through the drawing device, and takes the window's events while one plays.
class cWindowVideoHost final : public cVideoHost
{
public:
    /// Gets the events that are not the video's; in the game, cApplication::MainWndProc.
    using cDispatch = std::function<void(const cWindowEvent&)>;

    cWindowVideoHost(cWindow& window, cDispatch dispatch) : m_Window(window), m_Dispatch(std::move(dispatch)) {}

    tVec2<int> GetScreenSize() const override;
    bool CreateTexture(tVec2<int> size) override;
    void ReleaseTexture() override;
    void Clear() override;
    void ShowFrame(const cVideoFrame& frame) override;
    std::optional<eVideoInput> PumpEvents() override;

private:
    void Upload(const cVideoFrame& frame);

    cWindow& m_Window;
    cDispatch m_Dispatch;
    tRef<cGpuTexture> m_Texture;
};
