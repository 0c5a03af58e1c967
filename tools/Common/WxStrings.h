#pragma once

#include "COMMON/Nomfc/CString.h"

#include <wx/string.h>

/// Takes the text as UTF-8, or as code page 1252 if it is no valid UTF-8, so that every text can be shown.
wxString ToWx(std::string_view text);

/// The text in UTF-8.
CString FromWx(const wxString& text);
