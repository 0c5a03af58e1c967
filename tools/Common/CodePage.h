#pragma once

#include "COMMON/Nomfc/CString.h"

#include <wx/string.h>

/// Code page 1252, in which the game shows the texts of its data files. Unlike ToWx and FromWx, these
/// two give back exactly the bytes that they were given.
wxString FromCodePage(std::string_view bytes);

/// Stops before the first character that the code page lacks, so that the result is then too short.
CString ToCodePage(const wxString& text);
