#pragma once

/// From now on Os::ShowMessageBox opens a box on the desktop. This needs no window.
void InstallMessageBoxPresenter();
