#pragma once

#include <string>
#include <string_view>

/// From now on Os::ShowMessageBox opens a box on the desktop. This needs no window.
void InstallMessageBoxPresenter();

/// The text with a line break in place of the last blank before each line would pass the given number of bytes; a
/// word longer than a line stays whole. A box of the desktop is as wide as its longest line, which without this
/// could be wider than the display.
std::string WrapMessageText(std::string_view text, size_t columns);
