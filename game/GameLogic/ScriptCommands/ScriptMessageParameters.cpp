#include "game/GameLogic/ScriptCommands/ScriptMessageParameters.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

namespace
{
constexpr std::string_view TEXT_PREFIX = "param";

/// The number of a "param0" to "param9", or none.
std::optional<size_t> TextNumber(const CString& name)
{
    const std::string_view view = name.View();
    if (view.size() != TEXT_PREFIX.size() + 1 || !view.starts_with(TEXT_PREFIX) || view.back() < '0' ||
        view.back() > '9')
        return std::nullopt;
    return static_cast<size_t>(view.back() - '0');
}
} // namespace

cScriptMessageParameters
cScriptMessageParameters::Read(cScriptEvaluator& evaluator, const cScriptParameters& parameters,
                               const std::function<void(const CString& name, const CString& text)>& other)
{
    cScriptMessageParameters read;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        const CString name = StringToLower(parameters[index].Str());
        const CString& text = parameters[index + 1];
        if (name == "messageid")
            read.m_MessageId = evaluator.EvalString(text.View());
        else if (name == "empireid")
            read.m_Empire = evaluator.EvalString(text.View());
        else if (const std::optional<size_t> number = TextNumber(name))
        {
            CString value = evaluator.EvalString(text.View());
            if (*number > 0 && value == OMITTED)
                value = CString();
            read.m_Texts[*number] = std::move(value);
        }
        else if (other)
            other(name, text);
    }
    return read;
}

bool cScriptMessageParameters::NamesOtherEmpire() const
{
    if (!m_Empire)
        return false;
    const cWorld* world = cWorld::GetIfExists();
    return FindLiveNamed<cEmpire>(*m_Empire) != (world ? world->GetOwnEmpire() : nullptr);
}

void cScriptMessageParameters::WriteTrace(const CString& firstLine) const
{
    CString texts;
    for (const CString& text : m_Texts)
        texts += (texts.IsEmpty() ? "'" : " '") + text + "'";
    ScriptRunLog.Write("%s", firstLine);
    ScriptRunLog.Write("Params:  %s", texts);
}

std::vector<eScriptType> cScriptMessageParameters::Signature()
{
    std::vector<eScriptType> signature(TEXT_COUNT + 2, eScriptType::String);
    signature.front() = eScriptType::None;
    return signature;
}

CString cScriptMessageParameters::OwnEmpireName()
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    return own ? own->GetName() : CString();
}
