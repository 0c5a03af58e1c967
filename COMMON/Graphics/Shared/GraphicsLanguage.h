#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

/// The language whose fonts, images and textures are preferred: a file below gfx_english/ takes the place of
/// the same file below gfx/.
class cGraphicsLanguage : public tSingleton<cGraphicsLanguage>
{
public:
    static constexpr const char* COMMON_DIRECTORY = "gfx";

    /// Takes a name such as "English". What has been loaded already stays as it is.
    void Set(std::string_view language);
    bool IsSet() const { return m_Directory != std::string_view(COMMON_DIRECTORY); }

    /// In lower case and without a slash; the common directory until a language is set.
    const CString& GetDirectory() const { return m_Directory; }

private:
    CString m_Directory = COMMON_DIRECTORY;
};
