#include "COMMON/GameEngine/TextServer.h"

#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

void cTextServer::Load(CString language)
{
    m_Language = std::move(language);
    m_Texts.RemoveAll();
    const cInfAnalyzer file("inf/GameText.inf");
    for (const cIASection& entry : file.GetRootSection().GetSections())
        m_Texts.Add(entry.GetName(), ReadText(entry));
}

CString cTextServer::ReadText(const cIASection& entry) const
{
    const cIAItem* item = entry.GetItem(m_Language);
    if (!item)
        item = entry.GetItem(m_DefaultLanguage);
    if (!item)
        throw cException("Invalid GameText entry: " + entry.GetName());

    const CString& text = item->GetString();
    const int maxLength = entry.GetInt("maxlen", text.GetLength());
    if (text.GetLength() > maxLength)
        throw cException(CStringFormat("Gametext %s is longer than %d chars!", entry.GetName(), maxLength));
    return text;
}

CString cTextServer::GetText(std::string_view identifier) const
{
    if (const CString* text = m_Texts.Find(identifier))
        return *text;
    throw cException(CStringFormat("Gametext not found: %s", identifier));
}
