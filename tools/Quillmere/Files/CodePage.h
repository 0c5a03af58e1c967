#pragma once

#include "COMMON/Nomfc/CString.h"

/// Between the 8-bit text of parameter files, code page 1252, and UTF-8. Every byte comes back as it was.
CString CodePageToUtf8(std::string_view text);

/// Throws a cException for a character that the code page lacks.
CString Utf8ToCodePage(std::string_view text);
