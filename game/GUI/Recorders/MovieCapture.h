#pragma once

#include <functional>

/// The movie mode of the camera path player and the input player. While a player is in it, no refresh of a timer
/// server advances its clock by more than 10 ms, and every fourth step of the player writes the picture on screen to
/// "Movie%04d.tga" in the program's directory, so that a flight or a replay becomes a numbered series of pictures.
/// The limit is shared: whichever player leaves the mode gives every server its normal step back.
namespace MovieCapture
{
inline constexpr int MOVIE_STEP_MS = 10;
inline constexpr int STEPS_PER_PICTURE = 4;

void Enter();
void Leave();

/// One step of a player with its step counter: on every fourth, the three timer servers hold still while the picture
/// numbered counter / 4 is written. With `renderFirst` a new frame is drawn before it is taken; without, the one drawn
/// last is. A picture that cannot be written is skipped and noted in the debug log.
void Step(int counter, bool renderFirst);

/// What draws a whole frame of every shown screen; the application sets it. Without one, a render-first step takes
/// the picture drawn last.
void SetFrameRenderer(std::function<void()> renderer);
} // namespace MovieCapture
