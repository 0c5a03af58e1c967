#pragma once

#include <wx/app.h>

/// The explorer. A file named on the command line is opened as by File > Open.
class CParamscopeApp : public wxApp
{
public:
    bool OnInit() override;
};
