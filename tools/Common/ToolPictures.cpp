#include "tools/Common/ToolPictures.h"

#include "COMMON/Nomfc/CString.h"

wxBitmapBundle MakeToolPicture(std::string_view shapes, int size)
{
    const CString picture =
        CStringFormat("<svg width='24' height='24' viewBox='0 0 24 24'><g fill='none' stroke='#56657a' "
                      "stroke-width='1.5' stroke-linecap='round' stroke-linejoin='round'>%s</g></svg>",
                      shapes);
    return wxBitmapBundle::FromSVG(picture.c_str(), {size, size});
}
