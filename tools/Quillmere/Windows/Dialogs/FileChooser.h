#pragma once

#include "tools/Quillmere/Editor/EditorView.h"

class wxWindow;

/// Nothing if the author cancels. A name without an extension gets that of the chosen filter, or the default one.
std::optional<CString> ShowFileChooser(wxWindow* parent, const cFileRequest& request);
