#include "COMMON/Graphics/Shared/GraphicsLanguage.h"

#include "COMMON/Datatypes/StringHelper.h"

void cGraphicsLanguage::Set(std::string_view language)
{
    m_Directory = COMMON_DIRECTORY;
    if (!language.empty())
        m_Directory += "_" + StringToLower(language);
}
