#pragma once

#include "COMMON/Math/Vec2.h"

#include <cstdint>
#include <optional>
#include <span>

/// One picture of a video and where it goes.
struct cVideoFrame
{
    std::span<const uint32_t> m_Pixels; ///< Rows of 0xXXRRGGBB from the top, for the texture's top left corner.
    tVec2<int> m_Size;
    tVec2<float> m_TextureExtent; ///< The texture coordinates of the picture's bottom right corner.
    float m_Top = 0;              ///< On the screen, whose whole width it takes.
    float m_Height = 0;
};

enum class eVideoInput
{
    EscapeKey,
    OtherKey,
    MouseButton,
    QuitRequest,
};

/// The screen and the input devices, as the video player uses them.
class cVideoHost
{
public:
    virtual ~cVideoHost() = default;

    virtual tVec2<int> GetScreenSize() const = 0;

    /// The one texture that frames are shown through. False if it cannot be made.
    virtual bool CreateTexture(tVec2<int> size) = 0;
    virtual void ReleaseTexture() = 0;

    /// Each of these presents what it has drawn.
    virtual void Clear() = 0;
    virtual void ShowFrame(const cVideoFrame& frame) = 0;

    /// Handles waiting events up to the next that is an eVideoInput; nothing when none is left. Presses
    /// of keys and buttons reach no one else. A quit request does, like every other event.
    virtual std::optional<eVideoInput> PumpEvents() = 0;
};
