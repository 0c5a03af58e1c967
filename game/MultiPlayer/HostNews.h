#pragma once

#include "COMMON/Nomfc/CString.h"

/// What a client of a network game tells its player of the host, whose machine alone keeps the game going: that he
/// is not heard, and that he has left.
namespace HostNews
{
/// "Alba, who hosts the game, is gone, or cannot be reached: …", or the same without a name where the session holds
/// no record of the host; "…is gone: his machine no longer takes…" where his machine refuses what this one sends.
CString SilenceText();

/// The box over a host who is not heard: that text, centred, and that Ok leaves the game.
CString SilenceBoxText();

/// The host has left a network game in play: behind the box that says that it cannot go on the world stands still,
/// and Ok ends the level as lost. Said once a level, however many ways the news comes.
void TellHostHasLeft();

/// Whether the box that says that the host has left stands for this level.
bool HasTold();

/// A new level has heard nothing of the host yet.
void Forget();
} // namespace HostNews
