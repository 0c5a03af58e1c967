#pragma once

/// What this machine's screens show, as far as the simulation's overlays, effects and game camera follow it. The
/// screens write it as their modes change; the simulation reads it and never asks a screen. It is this machine's
/// alone: nothing in it is saved, hashed or sent, and no rule of the game may depend on it.
struct sViewModes
{
    bool m_ZoomOut = false;         ///< The star map shows the whole solar system (its hot key "ZoomOutMode").
    bool m_ZoomOutRotation = false; ///< Within that view, the top view in which the camera may turn.
    bool m_ArrowKeyHeld = false;    ///< The star map's hot key "Arrow" is held: every group shows its order arrow.
    bool m_HPBarsShown = false;     ///< The star map's hit-point bars (hot keys "HPCsik" and "HPCsikAllando").
    bool m_MissionEndShown = false; ///< The mission-end screen is up.
    bool m_EditorShown = false;     ///< The in-game solar-system editor is open: levels load for editing.
    bool m_CameraFlight = false;    ///< A recorded camera path is being flown.
    bool m_CameraRecorderBusy =
        false; ///< The camera recorder flies, records or films: the camera goes where it is put.

    /// The star map highlights orders: overlays such as a jump node's redirect arrow show only then.
    bool IsHighlighting() const { return m_ArrowKeyHeld || m_ZoomOut; }
};

/// This machine's view modes; all false until a screen sets them.
sViewModes& ViewModes();

/// Back to a view that shows none of them, so that one test leaves nothing to the next.
void ResetViewModes();
