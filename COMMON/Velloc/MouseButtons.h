#pragma once

/// Brings the virtual position of the mouse state up to date, and records each button whose pending state differs
/// from the one the interface was told as a key going down or up.
void UpdateMouseState();
