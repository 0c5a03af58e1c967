#include "tests/game/Script/Support/TestWorld.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Logs.h"
#include "game/Script/ScriptCommand.h"
#include "tests/game/Script/Support/ScriptTexts.h"

#include <algorithm>

namespace
{
using cArguments = std::span<const cScriptValue>;
using enum eScriptType;

struct cCommandForm
{
    const char* m_Name;
    std::vector<eScriptType> m_Signature;
    std::vector<std::string_view> m_Parameters;
    std::function<void(CScriptFunctions&, cArguments, cScriptValue& result)> m_Action;
    bool m_EvaluatesParameters = true;
};

class cTestCommand : public cScriptCommand
{
public:
    cTestCommand(CScriptFunctions& registry, const cCommandForm& form)
        : cScriptCommand(registry, form.m_Name, form.m_Signature), m_Form(form)
    {
    }

    bool smtEvalFunc(cArguments arguments, cScriptValue& result) override
    {
        m_Form.m_Action(GetRegistry(), arguments, result);
        return true;
    }

    void Execute(const cScriptParameters& parameters) override
    {
        std::vector<cScriptValue> arguments(m_Form.m_Parameters.size());
        for (int index = 0; index < parameters.GetCount(); index += 2)
        {
            const size_t slot =
                std::ranges::find(m_Form.m_Parameters, parameters[index].View()) - m_Form.m_Parameters.begin();
            if (slot < arguments.size())
                arguments[slot] = Evaluate(parameters[index + 1], GetArgumentTypes()[slot]);
        }
        cScriptValue unused;
        smtEvalFunc(arguments, unused);
    }

private:
    cScriptValue Evaluate(const CString& text, eScriptType type) const
    {
        if (!m_Form.m_EvaluatesParameters)
            return cScriptValue(text);
        return type == Number ? cScriptValue(GetEvaluator().EvalNumber(text))
                              : cScriptValue(GetEvaluator().EvalString(text));
    }

    const cCommandForm& m_Form;
};

class cTestCursor : public cSelectCursor
{
public:
    explicit cTestCursor(const std::vector<cSelectCandidate>& objects) : m_Objects(objects) {}

    std::optional<cSelectCandidate> Next() override
    {
        return m_Next < m_Objects.size() ? std::optional(m_Objects[m_Next++]) : std::nullopt;
    }

private:
    const std::vector<cSelectCandidate>& m_Objects;
    size_t m_Next = 0;
};
} // namespace

cScriptCommandList cTestWorld::MakeCommands(cTestWorld& world)
{
    const cCommandForm forms[] = {
        {"SET",
         {None, String, String},
         {"variable", "value"},
         [](auto& registry, cArguments in, auto&) {
             registry.GetEvaluator().Exec(in[0].GetString() + " = " + in[1].GetString());
         },
         false},
        {"LOG",
         {None, String},
         {"text"},
         [&world](auto&, cArguments in, auto&) {
             world.m_Log += (world.m_Log.empty() ? "" : " ") + in[0].GetString().Left(255).Str();
         }},
        {"STR",
         {String, Number},
         {"number"},
         [](auto&, cArguments in, auto& result) { result = CStringFormat("%g", in[0].GetNumber()); }},
        {"STARTTIMER",
         {None, String, Number},
         {"timerid", "maxvalue"},
         [](auto& registry, cArguments in, auto&) { registry.StartTimer(in[0].GetString(), in[1]); }},
        {"STOPTIMER",
         {None, String},
         {"timerid"},
         [](auto& registry, cArguments in, auto&) { registry.StopTimer(in[0].GetString()); }},
        {"GETTIMER",
         {Number, String},
         {"timerid"},
         [](auto& registry, cArguments in, auto& result) { result = registry.GetTimer(in[0].GetString()); }},
        {"GETTIMERREMAINING",
         {Number, String},
         {"timerid"},
         [](auto& registry, cArguments in, auto& result) { result = registry.GetTimerRemaining(in[0].GetString()); }},
        {"CREATEENTITY",
         {None, String},
         {"entityid"},
         [&world](auto&, cArguments in, auto&) { world.Add(eSelectKind::Squad, in[0].GetString().Left(255)); }},
        {"DESTRUCT",
         {None, String},
         {"entityid"},
         [&world](auto&, cArguments in, auto&) { world.Main().OnDeath(in[0].GetString()); }},
        {"REPORT",
         {Bool, String},
         {"text"},
         [](auto&, cArguments in, auto& result) {
             ScriptLog.WriteLine(in[0].GetString());
             result = true;
         }},
        {"ADDMONEY", {None, String, Number}, {"empireid", "value"}, [](auto&, cArguments, auto&) {}},
        {"RESTARTLEVEL", {None}, {}, [&world](auto&, cArguments, auto&) { world.Restart(); }}};

    cScriptCommandList commands;
    for (const cCommandForm& form : forms)
        commands.Add(form.m_Name,
                     [form](CScriptFunctions& registry) { return std::make_unique<cTestCommand>(registry, form); });
    return commands;
}

cTestWorld::cTestWorld() : cScriptHost(MakeCommands(*this))
{
    // Channels are due at once after a reset. Get that over with, so that the first tick comes with the first second.
    GameTimerServer().Refresh();
    GameTimerServer().Reset();
    m_Clock.Advance(std::chrono::milliseconds(500));
    GameTimerServer().Refresh();
    Restart();
}

cTestWorld::~cTestWorld() = default;

void cTestWorld::Run(const std::string& elements)
{
    ScriptTexts::WriteScript("main.scp", elements);
    Main().RunScript("main.scp");
}

std::string cTestWorld::Tick(int count)
{
    std::string log;
    for (int tick = 0; tick < count; ++tick)
    {
        m_Clock.Advance(std::chrono::seconds(1));
        GameTimerServer().Refresh();
        log += (tick > 0 ? "|" : "") + TakeLog();
    }
    return log;
}

std::string cTestWorld::Variable(std::string_view name) const
{
    const cScriptValue* value = Main().GetEvaluator().GetVariables().Find(name);
    return value ? value->GetString().Str() : "undefined";
}

void cTestWorld::Restart()
{
    m_MainScript = std::make_unique<CScript>(*this);
}

cSelectCandidate& cTestWorld::Add(eSelectKind kind, const CString& stringID)
{
    cSelectCandidate& object = m_Objects[kind].emplace_back();
    object.m_StringID = stringID;
    return object;
}

bool cTestWorld::GroupExists(const CString& name)
{
    return std::ranges::any_of(m_Objects[eSelectKind::Squad],
                               [&](const cSelectCandidate& group) { return StringToUpper(group.m_StringID) == name; });
}

std::unique_ptr<cSelectCursor> cTestWorld::Select(eSelectKind kind)
{
    return std::make_unique<cTestCursor>(m_Objects[kind]);
}
