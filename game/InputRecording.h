#pragma once

struct cWindowEvent;

/// Notes what an event says of the mouse and the keyboard, in MouseState, the key states and the interface's wheel
/// total, and hands keys and characters to the input recorder. While the input recorder replays, the real mouse is
/// not heard; while it records, the mouse's messages wait for its next step to be applied.
void RecordInput(const cWindowEvent& event);

/// Applies the mouse's messages, unless the input recorder records and so applies them itself.
void ApplyMouseMessages();
