#include "COMMON/Sound/Video/BinkPlayer.h"

#include "COMMON/Platform/Media/Codecs.h"
#include "COMMON/Platform/Media/PictureReader.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/Sound/Video/Soundtrack.h"

#include <bit>
#include <utility>

namespace
{
constexpr int LONGEST_SIDE = 2048;
constexpr int SWAP_CHAIN_LENGTH = 3;

/// A picture that stays for longer does not keep the input or the sound waiting.
constexpr std::chrono::nanoseconds LONGEST_SLEEP = std::chrono::milliseconds(20);

int GetTextureSide(int videoSide)
{
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(2, videoSide))));
}

/// Without the decoding libraries a video is passed over like one that cannot be read.
std::unique_ptr<cPictureReader> OpenPictures(const std::string& path)
{
    try
    {
        return cPictureReader::Open(path);
    }
    catch (const cCodecUnavailable&)
    {
        return nullptr;
    }
}

tVec2<float> ToFloat(tVec2<int> size)
{
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}
} // namespace

cBinkPlayer::cBinkPlayer()
{
    // Asked for here, so that its mixer outlives the soundtrack.
    cSoundEngine::Get();
}

cBinkPlayer::~cBinkPlayer()
{
    Stop();
}

void cBinkPlayer::Open(const CString& fileName, cVideoHost& host, int flags)
{
    Stop();
    m_Flags = flags;
    m_Path = Os::ResolvePath(fileName);
    m_Playing = OpenTracks() && PrepareScreen(host);
    if (!m_Playing)
        Stop();
}

void cBinkPlayer::PlayFrame()
{
    m_Playing = m_Playing && DecodeNextPicture();
    if (!m_Playing)
        return;

    WaitUntil(m_Pictures->GetStartTime());
    m_Frame.m_Pixels = m_Pictures->GetPixels();
    m_Host->ShowFrame(m_Frame);
    TakeInput();
    WaitUntil(m_Pictures->GetEndTime());
}

void cBinkPlayer::PlayToEnd()
{
    while (m_Playing)
        PlayFrame();
    Stop();
}

void cBinkPlayer::Stop()
{
    m_Playing = false;
    m_Soundtrack.reset();
    m_Pictures.reset();
    if (cVideoHost* host = std::exchange(m_Host, nullptr))
        host->ReleaseTexture();
}

bool cBinkPlayer::OpenTracks()
{
    cSoundEngine& engine = cSoundEngine::Get();
    m_StartTime.reset();
    m_Pictures = OpenPictures(m_Path);
    m_Soundtrack = m_Pictures && engine.IsActive() ? cSoundtrack::Open(m_Path, engine.GetMixer()) : nullptr;
    if (!m_Pictures)
        return false;

    // The texture is made once, so a looping file must not have been replaced by one of another size.
    const tVec2<int> size(m_Pictures->GetWidth(), m_Pictures->GetHeight());
    if (m_Host && size != m_Frame.m_Size)
        return false;
    m_Frame.m_Size = size;
    return size.x <= LONGEST_SIDE && size.y <= LONGEST_SIDE;
}

bool cBinkPlayer::PrepareScreen(cVideoHost& host)
{
    const tVec2<int> textureSize(GetTextureSide(m_Frame.m_Size.x), GetTextureSide(m_Frame.m_Size.y));
    if (!host.CreateTexture(textureSize))
        return false;
    m_Host = &host;

    const tVec2<float> video = ToFloat(m_Frame.m_Size);
    const tVec2<float> texture = ToFloat(textureSize);
    const tVec2<float> screen = ToFloat(host.GetScreenSize());
    m_Frame.m_TextureExtent = {video.x / texture.x, video.y / texture.y};
    m_Frame.m_Height = video.y * (screen.x / video.x);
    m_Frame.m_Top = (screen.y - m_Frame.m_Height) / 2;

    for (int i = 0; i < SWAP_CHAIN_LENGTH; ++i)
        host.Clear();
    return true;
}

bool cBinkPlayer::DecodeNextPicture()
{
    const bool looped = (m_Flags & VIDEO_LOOPED) != 0;
    if (!m_Pictures->DecodeNext() && !(looped && OpenTracks() && m_Pictures->DecodeNext()))
        return false;

    if (!m_StartTime)
        m_StartTime = Os::Now();
    if (m_Soundtrack)
        m_Soundtrack->KeepPlaying();
    return true;
}

void cBinkPlayer::WaitUntil(std::chrono::nanoseconds videoTime)
{
    while (m_Playing && (m_Flags & VIDEO_BLOCKING) != 0)
    {
        const std::chrono::nanoseconds left = *m_StartTime + videoTime - Os::Now();
        if (left.count() <= 0)
            return;

        Os::Sleep(std::min(left, LONGEST_SLEEP));
        if (m_Soundtrack)
            m_Soundtrack->KeepPlaying();
        TakeInput();
    }
}

void cBinkPlayer::TakeInput()
{
    while (m_Playing && (m_Flags & VIDEO_BLOCKING) != 0)
    {
        const std::optional<eVideoInput> input = m_Host->PumpEvents();
        if (!input)
            return;
        if (input != eVideoInput::OtherKey)
            m_Playing = false;
    }
}
