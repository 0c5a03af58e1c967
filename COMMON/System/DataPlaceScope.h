#pragma once

#include "COMMON/Nomfc/CString.h"

/// Names the data that is being read, for as long as it exists, so that an assertion or an error met on the way
/// names it below its own words: the file, and the line where one is known. A check deep in a reader (a texture that
/// a type names, a pod of a damaged hull) then points the modder at the file to mend rather than only at the game's
/// source. Scopes nest on each thread; the innermost is named.
class cDataPlaceScope
{
public:
    explicit cDataPlaceScope(CString place);
    ~cDataPlaceScope();

    cDataPlaceScope(const cDataPlaceScope&) = delete;
    cDataPlaceScope& operator=(const cDataPlaceScope&) = delete;

    /// Empty while no data is being read on this thread.
    static CString GetCurrent();

private:
    CString m_Place;
    cDataPlaceScope* m_Outer;
};
