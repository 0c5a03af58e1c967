#include "game/GameLogic/LanguageServer.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"

namespace
{
constexpr std::string_view LINE_BREAK = "#b#";

bool IsBracket(char c)
{
    return c == '[' || c == ']';
}

/// Reads the bracketed tokens of one text file.
class cTokenReader
{
public:
    cTokenReader(std::string_view bytes, bool hashEndsToken) : m_Bytes(bytes), m_HashEndsToken(hashEndsToken)
    {
        const size_t first = bytes.find('[');
        m_Pos = first == std::string_view::npos ? bytes.size() : first;
    }

    bool AtEnd() const { return m_Pos >= m_Bytes.size(); }

    /// The next token; afterwards the reader stands at the start of the one after it.
    CString ReadToken()
    {
        SkipSeparator();
        std::string text;
        bool lineHasText = false;
        while (!AtEnd() && !IsBracket(Peek()))
        {
            const char c = m_Bytes[m_Pos];
            if (c == '*' && Peek(1) == '*')
            {
                SkipComment(!lineHasText);
                continue;
            }
            if (c == '#' && m_HashEndsToken)
            {
                while (!AtEnd() && !IsBracket(Peek()))
                    ++m_Pos;
                break;
            }
            ++m_Pos;
            if (c == '\r')
            {
                text += LINE_BREAK;
                lineHasText = false;
            }
            else if (c != '\n')
            {
                text += c;
                lineHasText = true;
            }
        }
        if (std::string_view(text).ends_with(LINE_BREAK))
            text.resize(text.size() - LINE_BREAK.size());
        return CString(std::move(text));
    }

private:
    char Peek(size_t ahead = 0) const { return m_Pos + ahead < m_Bytes.size() ? m_Bytes[m_Pos + ahead] : '\0'; }

    /// Between two tokens: their brackets, then at most one CR and one LF, then the next token's opening bracket.
    void SkipSeparator()
    {
        SkipBrackets();
        if (Peek() == '\r')
            ++m_Pos;
        if (Peek() == '\n')
            ++m_Pos;
        SkipBrackets();
    }

    void SkipBrackets()
    {
        while (!AtEnd() && IsBracket(Peek()))
            ++m_Pos;
    }

    /// A comment on a line of its own takes its line break with it, so that it leaves nothing behind.
    void SkipComment(bool wholeLine)
    {
        while (!AtEnd() && !IsBracket(Peek()) && Peek() != '\r' && Peek() != '\n')
            ++m_Pos;
        if (wholeLine)
            while (Peek() == '\r' || Peek() == '\n')
                ++m_Pos;
    }

    std::string_view m_Bytes;
    bool m_HashEndsToken;
    size_t m_Pos = 0;
};
} // namespace

void cLanguageServer::Load(const CString& language)
{
    m_Language = language;
    cGraphicsLanguage::Get().Set(language.View());
    m_Texts.RemoveAll();
    cTranslator::Get().TextsChanged();

    // The game plays without its texts; each one then shows its identifier.
    if (!FileExists(INDEX_FILE))
    {
        WarningLog.Write("%s is missing: the game texts show their identifiers", INDEX_FILE);
        return;
    }
    const cInfAnalyzer index(INDEX_FILE);
    const cIASection& lists = index.GetRootSection().GetSectionOrEmpty("GameTextsList");
    for (const cIASection& candidate : lists.GetSections())
    {
        // Unlike the rest of the file, the language's name must match exactly.
        if (candidate.GetName() != language.View())
            continue;
        for (const cIAItem& item : candidate.GetItems())
            if (item.HasValue(0))
                ReadTextFile(item, candidate);
        break;
    }
}

void cLanguageServer::ReadTextFile(const cIAItem& item, const cIASection& list)
{
    if (item.IsNumber() || item.GetString().IsEmpty())
        throw cFileException(ItemFileName(item, list),
                             ItemLinePrefix(item) + "the item " + item.GetName() + " names no text file");
    try
    {
        ReadTextFile(item.GetString());
    }
    catch (const cFileException& error)
    {
        // The file may be named wrongly, or not at all: the player mends the line of the index that named it.
        throw cFileException(error.GetFileName(), error.GetDetail() + "\n" + ItemPlace(item, &list));
    }
}

void cLanguageServer::ReadTextFile(const CString& fileName)
{
    m_CurrentFile = fileName;
    const cByteBuffer bytes = cFile::LoadWhole(fileName);
    ReadTexts(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void cLanguageServer::ReadTexts(std::string_view bytes)
{
    cTokenReader reader(bytes, !StringEqualsNoCase(m_Language, "japan"));
    while (!reader.AtEnd())
    {
        CString id = reader.ReadToken();
        CString text = reader.ReadToken();
        m_Texts.Add(StringToLower(id), std::move(text));
    }
    cTranslator::Get().TextsChanged();
}

CString cLanguageServer::GetText(std::string_view id) const
{
    CString key = StringToLower(id);
    if (const CString* text = m_Texts.Find(key))
        return *text;
    return key + NOT_FOUND_TEXT;
}

CString cLanguageServer::Translate(std::string_view text) const
{
    std::string result;
    size_t pos = 0;
    while (pos < text.size())
    {
        if (text[pos] != '#')
        {
            result += text[pos++];
            continue;
        }
        const size_t close = text.find('#', pos + 1);
        if (close == std::string_view::npos)
        {
            // Unclosed markup is no token: it stays as written.
            result += text.substr(pos);
            break;
        }
        if (text[pos + 1] == 'i')
            result += GetText(text.substr(pos + 2, close - pos - 2)).View();
        else
            result += text.substr(pos, close + 1 - pos);
        const size_t end = close + 1;
        pos = end;
    }
    return CString(std::move(result));
}
