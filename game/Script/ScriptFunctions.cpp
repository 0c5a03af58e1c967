#include "game/Script/ScriptFunctions.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/System/Logs.h"
#include "game/Script/ScriptContext.h"

namespace
{
constexpr float NO_SUCH_TIMER = -1;
constexpr size_t BYTES_PER_TIMER = 1024;
constexpr size_t TIMERS_SEARCHED_PER_STEP = 8;
} // namespace

CScriptFunctions::CScriptFunctions(std::shared_ptr<cScriptContext> context)
    : m_Context(std::move(context)), m_Evaluator(*this, m_Context), m_TimerMemory(m_Context->m_Memory, 0)
{
    MultiLog.Write("eBrellomontScript --- CScriptFunctions::CScriptFunctions");
    // The walk gives the line its file and line, and holds back one that its node has written before.
    m_Evaluator.SetNoticeHandler([](const CString& notice, bool) { ScriptLog.WriteLine(notice); });
}

cBaseScriptFunction& CScriptFunctions::Find(std::string_view name)
{
    CString key(name);
    auto found = m_Commands.find(key.MakeUpper());
    if (found == m_Commands.end())
        found = m_Commands.emplace(key, m_Context->m_Commands.Get(key)(*this)).first;
    return *found->second;
}

void CScriptFunctions::StartTimer(CString name, const cScriptValue& limit)
{
    cScriptTimer* timer = FindTimer(name);
    if (!timer)
        timer = &Append(m_Timers, {.m_Name = name.MakeLower(), .m_Value = {}, .m_IsCounting = true});
    if (const float wanted = CommandNumber(limit.GetNumber()); wanted > 0)
        timer->m_Limit = wanted;
    timer->m_Value = 0.f;
    timer->m_IsStopped = false;
}

void CScriptFunctions::StopTimer(CString name)
{
    if (cScriptTimer* timer = FindTimer(std::move(name)))
        timer->m_IsStopped = true;
}

cScriptValue CScriptFunctions::GetTimer(CString name)
{
    const cScriptTimer* timer = FindTimer(std::move(name));
    return timer ? timer->m_Value : cScriptValue(NO_SUCH_TIMER);
}

float CScriptFunctions::GetTimerRemaining(CString name)
{
    const cScriptTimer* timer = FindTimer(std::move(name));
    return timer ? timer->GetRemaining() : NO_SUCH_TIMER;
}

void CScriptFunctions::RefreshTimers()
{
    for (cScriptTimer& timer : m_Timers)
        timer.Tick();
}

void CScriptFunctions::ClearTimers()
{
    m_Timers.clear();
    m_ExtraRecords.clear();
    m_TimerMemory.Resize(0);
}

void CScriptFunctions::SaveTimers(cByteWriter& writer) const
{
    for (const std::vector<cScriptTimer>* records : {&m_Timers, &m_ExtraRecords})
    {
        writer.Write(static_cast<int32_t>(records->size()));
        for (const cScriptTimer& record : *records)
            record.Write(writer);
    }
}

void CScriptFunctions::LoadTimers(cByteReader& reader)
{
    ClearTimers();
    for (std::vector<cScriptTimer>* records : {&m_Timers, &m_ExtraRecords})
    {
        for (uint32_t left = reader.ReadCount(cScriptTimer::MIN_SAVED_SIZE); left > 0; --left)
        {
            cScriptTimer record;
            record.Read(reader);
            Append(*records, std::move(record));
        }
    }
}

cScriptTimer* CScriptFunctions::FindTimer(CString name)
{
    m_Context->Spend(m_Timers.size() / TIMERS_SEARCHED_PER_STEP);
    const auto found = std::ranges::find(m_Timers, name.MakeLower(), &cScriptTimer::m_Name);
    return found == m_Timers.end() ? nullptr : &*found;
}

cScriptTimer& CScriptFunctions::Append(std::vector<cScriptTimer>& records, cScriptTimer record)
{
    m_TimerMemory.Resize(m_TimerMemory.GetAmount() + BYTES_PER_TIMER + record.m_Name.View().size());
    return records.emplace_back(std::move(record));
}
