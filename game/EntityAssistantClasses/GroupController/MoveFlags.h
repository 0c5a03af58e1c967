#pragma once

/// How a move order of the player joins the group's patrol route. The star map sets them, the group controller sends
/// them, and the move message carries them as its two flag bytes, in this order, to the group's computer-player
/// record.
struct cMoveFlags
{
    /// A waypoint: a group that patrols and has not reached its next point flies on along the route first.
    bool m_HoldForPatrol = false;
    /// The point is only added to the route; the group does not turn to it now.
    bool m_QueueOnly = false;
};
