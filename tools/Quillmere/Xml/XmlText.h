#pragma once

#include "COMMON/Nomfc/CString.h"

#include <string>

/// Starts the XML library if need be. It runs until the program ends.
void StartXmlLibrary();

/// Between UTF-8 and the XML library's 16-bit characters. Text that is no valid UTF-8 is taken as Latin-1.
std::u16string ToXmlText(std::string_view text);
CString FromXmlText(const char16_t* text);
