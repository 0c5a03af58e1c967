#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Nomfc/CString.h"

/// Lets the developer pick the files of an effect parameter. This null form picks nothing, as where no window can
/// be shown over the game.
class cFileChooser
{
public:
    virtual ~cFileChooser() = default;

    /// `files` holds the file offered first, if any; on true it holds the chosen files, relative to the program
    /// directory, and false leaves it as it was. The title names what is chosen; the extension, without its dot,
    /// the files offered.
    virtual bool ChooseFiles(tArray<CString>& files, const CString& title, const CString& extension, bool multiple)
    {
        (void)files, (void)title, (void)extension, (void)multiple;
        return false;
    }

    /// Gives up a choice that is still open.
    virtual void Cancel() {}
};
