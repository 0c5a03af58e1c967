#pragma once

struct cWindowEvent;

/// Notes what an event says of the mouse and the keyboard, in MouseState, the key states and the interface's wheel
/// total.
void RecordInput(const cWindowEvent& event);

/// Brings the virtual position up to date, and records each button that has changed as a key.
void UpdateMouseState();
