#include "COMMON/System/InfAnalyzer/InfParser.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/RefusingDataFaults.h"

#include <algorithm>

namespace
{
CString Describe(const cInfToken& token)
{
    switch (token.Type)
    {
    case cInfToken::BlockStart:
        return "{\n";
    case cInfToken::BlockEnd:
        return "}\n";
    case cInfToken::String:
        return "'" + token.m_Text + "' ";
    case cInfToken::SectionName:
        return "[" + token.m_Text + "]\n";
    case cInfToken::Equals:
        return "= ";
    case cInfToken::Number:
        return CStringFormat("%.2f ", token.m_Number);
    case cInfToken::Comma:
        return ", ";
    }
    return {};
}
} // namespace

void cInfParser::Parse(cIASection& root)
{
    m_Section = &root;
    while (HasNext())
    {
        const cInfToken& token = Take();
        if (token.Type == cInfToken::SectionName)
            ParseHeader(token);
        else
            ParseStatement(token);
    }
}

bool cInfParser::HasToken(size_t number)
{
    while (m_TokensRead <= number && m_Tokenizer.ReadToken(m_RecentTokens[m_TokensRead % KEPT_TOKENS]))
        ++m_TokensRead;
    return number < m_TokensRead;
}

bool cInfParser::TakeIf(cInfToken::eType type)
{
    if (!HasNext() || GetToken(m_Next).Type != type)
        return false;
    ++m_Next;
    return true;
}

/// It is the header that enters a section; the brace behind it opens nothing.
void cInfParser::ParseHeader(const cInfToken& header)
{
    if (m_Depth == 0 && IsSkippedSection(header.m_Text))
        return SkipSection();

    if (++m_Depth > cIASection::MAX_DEPTH)
        throw cFileException(m_Tokenizer.GetFileName(), "Sections are nested too deeply");
    m_Section = &m_Section->AddSection(header.m_Text);
    m_Section->SetPlace(m_Tokenizer.GetSourceName(header.m_Place.m_Source), header.m_Place.m_Line);
    m_IsAfterHeader = true;
}

void cInfParser::ParseStatement(const cInfToken& first)
{
    const bool isAfterHeader = std::exchange(m_IsAfterHeader, false);
    switch (first.Type)
    {
    case cInfToken::BlockStart:
        if (!isAfterHeader)
            ReportError("BlockStart '{' without [SectionName] !!!");
        return;
    case cInfToken::BlockEnd:
        return LeaveSection();
    case cInfToken::Equals:
        return ReportError("Egyenlosegjel rossz helyen!");
    case cInfToken::Number:
        return ReportError("Szam rossz helyen!");
    case cInfToken::Comma:
        return ReportError("Vesszo rossz helyen!");
    default:
        return ParseItem(first);
    }
}

void cInfParser::ParseItem(const cInfToken& key)
{
    m_LastKey = key.m_Text;
    m_LastKeyPlace = key.m_Place;
    m_IsInItem = true;
    if (!HasNext())
        return ReportError("Valoszinuleg nincs bezarva egy idezojel!");
    Take(); // Whatever it is, it passes for the equals sign.

    cIAItem& item = m_Section->AddItem(m_LastKey);
    item.SetPlace(m_Tokenizer.GetSourceName(m_LastKeyPlace.m_Source), m_LastKeyPlace.m_Line);
    if (!HasNext())
        WarnOfMissingValue();
    m_Values.clear();
    for (bool wantsValue = true; wantsValue && HasNext(); wantsValue = TakeIf(cInfToken::Comma))
    {
        const cInfToken& value = Take();
        if (value.Type == cInfToken::String)
            m_Values.emplace_back(value.m_Text);
        else if (value.Type == cInfToken::Number)
            m_Values.emplace_back(value.m_Number);
        else
            ReportError("tok->Type mismatch");
    }
    item.GetValues().assign(std::move_iterator(m_Values.begin()), std::move_iterator(m_Values.end()));
    m_IsInItem = false;
}

void cInfParser::WarnOfMissingValue() const
{
    // A cut file ends so; the item is kept without values, and reads as 0.
    const CString text = m_Tokenizer.DescribePlace(m_LastKeyPlace) + ": " + m_LastKey +
                         " has no value: the text ends where it should stand.";
    cRefusingDataFaults::WarnOfCutText(m_Tokenizer.GetFileName(), text);
}

void cInfParser::LeaveSection()
{
    if (m_Depth == 0)
        return ReportError("More BlockEnd ('}') than BlockStart('{')!");
    --m_Depth;
    m_Section = m_Section->GetParent();
}

bool cInfParser::IsSkippedSection(const CString& name) const
{
    return std::ranges::any_of(m_Options.m_SkippedSections,
                               [&](const CString& skipped) { return StringEqualsNoCase(skipped, name); });
}

void cInfParser::SkipSection()
{
    if (HasNext())
        Take(); // Whatever it is, it passes for the opening brace.
    for (int depth = 1; depth > 0 && HasNext();)
    {
        const cInfToken::eType type = Take().Type;
        depth += (type == cInfToken::BlockStart) - (type == cInfToken::BlockEnd);
    }
}

void cInfParser::ReportError(const char* message)
{
    const size_t offender = m_Next - 1;
    CString report = CString(ERROR_HEADING) + m_Tokenizer.GetFileName() + "\n" + message + "\n" +
                     DescribeErrorPlace(GetToken(offender).m_Place);
    report += ListTokens("Previous", offender - std::min(offender, REPORTED_TOKENS));
    report += ListTokens("Following", offender);
    if (m_Options.m_ThrowErrors)
        throw cSyntaxError(report);
    if (cRefusingDataFaults::IsActive())
        throw cFileException(m_Tokenizer.GetFileName(),
                             DescribeErrorPlace(GetToken(offender).m_Place) + ": " + message);

    // A fault of the data: the modder is told the file and line first, not a place in the program.
    ErrorLog.WriteLine(m_Tokenizer.DescribePlace(GetToken(offender).m_Place) + ": " + report);
    m_Next = offender + REPORTED_TOKENS;
}

CString cInfParser::DescribeErrorPlace(cInfPlace place) const
{
    CString text = m_Tokenizer.DescribePlace(place);
    const bool isElsewhere = m_LastKeyPlace.m_Source != place.m_Source || m_LastKeyPlace.m_Line != place.m_Line;
    if (!m_LastKey.IsEmpty() && isElsewhere)
    {
        const CString keyPlace = m_LastKeyPlace.m_Source == place.m_Source
                                     ? CStringFormat("line %d", m_LastKeyPlace.m_Line)
                                     : m_Tokenizer.DescribePlace(m_LastKeyPlace);
        text += CStringFormat(", %s the item %s of %s", m_IsInItem ? "in" : "after", m_LastKey, keyPlace);
    }
    return text;
}

CString cInfParser::ListTokens(const char* heading, size_t first)
{
    CString text = CStringFormat("\n\n %s %d tokens:\n", heading, REPORTED_TOKENS);
    for (size_t i = first; i < first + REPORTED_TOKENS && HasToken(i); ++i)
        text += Describe(GetToken(i));
    return text;
}
