#pragma once

/// From now on Os::ShowMessageBox draws its boxes with wxWidgets, over the active window.
void InstallWxMessageBoxes();
