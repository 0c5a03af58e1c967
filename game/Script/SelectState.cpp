#include "game/Script/SelectState.h"

#include "COMMON/Expression/ScriptLexer.h"
#include "COMMON/System/Logs.h"

#include <algorithm>

struct cSelectState::cKindRules
{
    std::string_view m_Keyword;
    eSelectKind m_Kind;
    unsigned m_Filters;
    std::string_view m_PassedLine;
    bool m_LogsAccepted;
};

namespace
{
enum eFilter : unsigned
{
    BY_STATE = 0x1, ///< Alive, and hidden only if that is wanted. These kinds also give their type name.
    BY_TYPE = 0x2,
    BY_OWNER = 0x4,
    BY_PLACE = 0x8,
    BY_MAIN_HERO = 0x10,
    IN_SPACE = BY_TYPE | BY_OWNER | BY_PLACE
};

constexpr cSelectState::cKindRules KINDS[] = {
    {"squad", eSelectKind::Squad, BY_STATE | IN_SPACE, {}, true},
    {"spaceentity", eSelectKind::SpaceEntity, BY_STATE | IN_SPACE, {}, true},
    {"solarsystem", eSelectKind::SolarSystem, 0, {}, true},
    {"planet", eSelectKind::Planet, IN_SPACE, {}, true},
    {"jumpnode", eSelectKind::JumpNode, IN_SPACE, {}, true},
    {"hero", eSelectKind::Hero, BY_OWNER | BY_MAIN_HERO, "Select All Hero Selected: %s ", true},
    {"invention", eSelectKind::Invention, BY_OWNER, "Select Invention Selected: %s ", false},
    {"empire", eSelectKind::Empire, 0, "Select Empire Selected: %s ", false}};

constexpr std::string_view PARAMETERS[] = {"selecttype",       "typeid",           "ownerid",  "solarsystem",
                                           "entityidvariable", "entitynrvariable", "position", "distance",
                                           "hidden",           "mainhero"};

constexpr std::string_view TYPE_VARIABLE = "$SelectEntityTypeName";
constexpr uint64_t STEPS_PER_VISIT = 4;
constexpr uint64_t STEPS_PER_PASS = 8;

/// The name with its mark, which must be that of one variable.
CString VariableName(char mark, const CString& name)
{
    const CString text = CString(mark) + name;
    cScriptLexer lexer(text);
    cScriptToken token = lexer.Next();
    if (token.m_Kind == eToken::Error || lexer.Next().m_Kind != eToken::End)
        throw cSyntaxError("Syntax error. " + text);
    return std::move(token.m_Text);
}

/// "squad, spaceentity, ... and empire"
CString KindNames()
{
    CString names;
    for (const cSelectState::cKindRules& kind : KINDS)
        names += CString(&kind == &KINDS[0] ? "" : &kind == std::end(KINDS) - 1 ? " and " : ", ") + kind.m_Keyword;
    return names;
}

bool Matches(const std::optional<CString>& actual, const std::optional<CString>& wanted)
{
    return !wanted || (actual && CString(*actual).MakeLower() == *wanted);
}
} // namespace

cSelectState::cSelectState(const cScriptParameters& parameters, cScriptEvaluator& evaluator) : m_Evaluator(evaluator)
{
    // From the end, so that of two with one name the first wins.
    evaluator.GetBudget().Spend(STEPS_PER_PASS + parameters.GetCount());
    for (int index = parameters.GetCount() - 2; index >= 0; index -= 2)
        ReadParameter(parameters[index], parameters[index + 1]);

    cScriptVariables& variables = m_Evaluator.GetVariables();
    m_IDVariable = VariableName('$', m_IDVariable);
    variables.Set(m_IDVariable, cScriptValue(""));
    variables.Set(TYPE_VARIABLE, cScriptValue(""));
    m_NumberVariable = VariableName('%', m_NumberVariable);
    variables.Set(m_NumberVariable, cScriptValue(0.f));
}

bool cSelectState::Begin(cScriptHost& host)
{
    m_Rules = std::ranges::find(KINDS, m_Kind.View(), &cKindRules::m_Keyword);
    if (m_Rules == std::end(KINDS))
    {
        m_Refusal = CStringFormat("SelectType '%s' is none of %s, so nothing is selected", m_Kind, KindNames());
        return false;
    }
    if (m_Rules->m_Kind == eSelectKind::Invention && !m_Owner)
    {
        m_Refusal = "Select Invention Kell Owner!";
        return false;
    }
    m_Cursor = host.Select(m_Rules->m_Kind);
    return true;
}

bool cSelectState::Next()
{
    while (std::optional<cSelectCandidate> candidate = m_Cursor->Next())
    {
        if (++m_Visits > MAX_VISITS)
            throw cScriptLimitError("Script limit: a selection visits too many objects");
        m_Evaluator.GetBudget().Spend(STEPS_PER_VISIT);

        m_Candidate = std::move(*candidate);
        if (m_Rules->m_Kind == eSelectKind::Squad)
            ScriptRunLog.Write("Select Checking Group: %s ", m_Candidate.m_StringID);
        if (Passes())
        {
            Publish();
            return true;
        }
    }
    return false;
}

void cSelectState::LogAccepted() const
{
    if (m_Rules->m_LogsAccepted)
        ScriptRunLog.Write("Select Selected: %s ", m_Candidate.m_StringID);
}

bool cSelectState::TakesParameter(std::string_view name)
{
    return std::ranges::find(PARAMETERS, name) != std::end(PARAMETERS);
}

void cSelectState::ReadParameter(const CString& name, const CString& text)
{
    if (name == "selecttype")
        m_Kind = ReadText(text, "Select Param selecttype: %s ");
    else if (name == "typeid")
        m_Type = ReadText(text, "Select Param typeid: %s ");
    else if (name == "ownerid")
        m_Owner = ReadText(text, "Select Param ownerid: %s ");
    else if (name == "solarsystem")
        m_SolarSystem = ReadText(text, "Select Param solarsystem: %s ");
    else if (name == "entityidvariable")
        m_IDVariable = ReadText(text, "Select Param entityidvariable: %s ", false);
    else if (name == "entitynrvariable")
        m_NumberVariable = ReadText(text, "Select Param entitynrvariable: %s ", false);
    else if (name == "position")
        ReadPosition(text);
    else if (name == "distance")
        ReadDistance(text);
    else if (name == "hidden")
        m_IncludesHidden = ReadFlag(text, "Select Param hidden: %s ");
    else if (name == "mainhero")
        m_IncludesMainHeroes = ReadFlag(text, "Select Param MainHero: %s ");
}

CString cSelectState::ReadText(const CString& text, std::string_view line, bool inLowerCase)
{
    CString value = m_Evaluator.EvalString(text);
    if (inLowerCase)
        value.MakeLower();
    ScriptRunLog.Write(line, value);
    return value;
}

/// The line tells the text as it was written, not what it gave.
bool cSelectState::ReadFlag(const CString& text, std::string_view line)
{
    const bool flag = m_Evaluator.EvalBool(text);
    ScriptRunLog.Write(line, text);
    return flag;
}

void cSelectState::ReadPosition(const CString& text)
{
    m_Position = m_Evaluator.EvalVector(text);
    ScriptRunLog.Write("Select Param position: %s ", text);
}

void cSelectState::ReadDistance(const CString& text)
{
    const float distance = m_Evaluator.EvalNumber(text);
    m_DistanceSq = distance * distance;
    ScriptRunLog.Write("Select Param distance: %f ", distance);
}

bool cSelectState::Passes() const
{
    const auto ignores = [this](eFilter filter) { return !(m_Rules->m_Filters & filter); };
    const cSelectCandidate& object = m_Candidate;
    return (ignores(BY_STATE) || (object.m_Status == 0 && (m_IncludesHidden || !object.m_Hidden))) &&
           (ignores(BY_TYPE) || !object.m_TypeName || Matches(object.m_TypeName, m_Type)) &&
           (ignores(BY_OWNER) || Matches(object.m_Owner, m_Owner)) && (ignores(BY_PLACE) || IsInPlace()) &&
           (ignores(BY_MAIN_HERO) || m_IncludesMainHeroes || !object.m_MainHero);
}

/// A distance counts only within a named solar system. A larger object must be nearer.
bool cSelectState::IsInPlace() const
{
    if (!Matches(m_Candidate.m_SolarSystem, m_SolarSystem))
        return false;
    if (!m_SolarSystem || !m_Position || !m_DistanceSq)
        return true;
    const float size = m_Candidate.m_Size;
    return !(DistanceSq(*m_Position, m_Candidate.m_Position) + size * size > *m_DistanceSq);
}

void cSelectState::Publish()
{
    m_Evaluator.GetBudget().Spend(STEPS_PER_PASS);
    cScriptVariables& variables = m_Evaluator.GetVariables();
    variables.Set(m_IDVariable, cScriptValue(m_Candidate.m_StringID));
    if (m_Rules->m_Filters & BY_STATE)
        variables.Set(TYPE_VARIABLE, cScriptValue(m_Candidate.m_TypeName.value_or(CString())));
    variables.Set(m_NumberVariable, cScriptValue(static_cast<float>(++m_Passed)));
    if (!m_Rules->m_PassedLine.empty())
        ScriptRunLog.Write(m_Rules->m_PassedLine, m_Candidate.m_StringID);
}
