#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <functional>

/// The way from the printer and the interface to the game's texts, which live in a higher layer.
class cTranslator : public tSingleton<cTranslator>
{
public:
    /// Gives the text with every "#iID#" replaced by the game text of that identifier. The game sets it.
    std::function<CString(std::string_view)> m_Translate;
};

/// The text as it is while no function has been set.
inline CString Translate(std::string_view text)
{
    const auto& translate = cTranslator::Get().m_Translate;
    return translate ? translate(text) : CString(text);
}
