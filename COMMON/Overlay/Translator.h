#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <functional>

/// The way from the printer and the interface to the game's texts, which live in a higher layer.
class cTranslator : public tSingleton<cTranslator>
{
public:
    /// Gives the text with every "#iID#" replaced by the game text of that identifier. The game sets it.
    void Set(std::function<CString(std::string_view)> translate)
    {
        m_Translate = std::move(translate);
        TextsChanged();
    }

    /// Whoever holds the game texts calls this when they change, so that kept layouts are made again.
    void TextsChanged() { ++m_Generation; }

    /// Changes whenever a translation may give another text than before.
    uint32_t GetGeneration() const { return m_Generation; }

    CString Translate(std::string_view text) const { return m_Translate ? m_Translate(text) : CString(text); }

private:
    std::function<CString(std::string_view)> m_Translate;
    uint32_t m_Generation = 0;
};

/// The text as it is while no function has been set.
inline CString Translate(std::string_view text)
{
    return cTranslator::Get().Translate(text);
}
