#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Sound/Video/VideoHost.h"
#include "COMMON/System/Root.h"

#include <chrono>
#include <memory>

class cPictureReader;
class cSoundtrack;

enum eVideoFlags
{
    VIDEO_BLOCKING = 4, ///< PlayFrame takes input and waits out the frame's time.
    VIDEO_LOOPED = 8,
};

/// Shows a video across the screen's whole width, with its sound. That sound belongs to no category:
/// the caller pauses the music and lowers the other sounds.
class cBinkPlayer : public cRoot, public tSingleton<cBinkPlayer>
{
    DECLARE_KIND(cBinkPlayer, cRoot);

    cBinkPlayer();
    ~cBinkPlayer() override;

    /// A video that cannot be shown is passed over silently. `flags` are eVideoFlags. The host must
    /// last until Stop.
    void Open(const CString& fileName, cVideoHost& host, int flags);

    bool IsPlaying() const { return m_Playing; }

    /// Shows the next frame. Escape, a mouse button or a request to quit ends the playing.
    void PlayFrame();

    /// Returns, with the video closed, when it is over or was skipped.
    void PlayToEnd();
    void Stop();

private:
    bool OpenTracks();
    bool PrepareScreen(cVideoHost& host);
    bool DecodeNextPicture();
    void WaitUntil(std::chrono::nanoseconds videoTime);
    void TakeInput();

    bool m_Playing = false;
    int m_Flags = 0;
    std::string m_Path;
    cVideoHost* m_Host = nullptr; ///< Set while it holds our texture.
    std::unique_ptr<cPictureReader> m_Pictures;
    std::unique_ptr<cSoundtrack> m_Soundtrack;
    cVideoFrame m_Frame;
    std::optional<std::chrono::nanoseconds> m_StartTime; ///< By the clock, once the first picture is decoded.
};
