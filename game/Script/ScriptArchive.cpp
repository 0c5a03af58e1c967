#include "game/Script/ScriptArchive.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptBudget.h"
#include "COMMON/Expression/ScriptFileText.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptElement.h"
#include "game/Script/ScriptFile.h"
#include "game/Script/ScriptStateXml.h"
#include "game/Script/ScriptTree.h"

#include <optional>
#include <string>
#include <string_view>
#include <zlib.h>

namespace
{
constexpr int32_t NO_CALLER = -1;
constexpr int MAX_RECORD_DEPTH = 256;

// Room in a record that holds zeros, but for the main record's first byte, which tells where the save's companion lies.
// Older saves hold a zero there, and older programs read past it.
using cReservedFlag = uint8_t;
constexpr cReservedFlag COMPANION_IN_SAVE_FOLDER = 0;
constexpr cReservedFlag COMPANION_BESIDE_WITHOUT_EXTENSION = 1;
constexpr cReservedFlag COMPANION_TIED_BESIDE = 2;

/// The attribute of the companion's root that ties it to its save. Readers of scripts pass over the root's attributes.
constexpr std::string_view TIE_ATTRIBUTE = "Save=";
/// As much of a companion as its root's opening tag may take.
constexpr size_t TIE_HEAD_SIZE = 256;

bool HasRecord(const CScript& script)
{
    return !script.GetFileName().GetFullPath().IsEmpty();
}

/// The tie of a save's main script to its companion: drawn from the state text that the save holds, which is also the
/// text that the companion was written from. An edit of the companion's nodes keeps it.
CString TieOf(std::string_view stateText)
{
    const auto checksum =
        crc32(0, reinterpret_cast<const Bytef*>(stateText.data()), static_cast<uInt>(stateText.size()));
    return CStringFormat("%08lx-%zu", checksum, stateText.size());
}

/// The state text with the tie in its root's opening tag.
CString TiedText(std::string_view stateText)
{
    const size_t tagEnd = stateText.find('>');
    if (tagEnd == std::string_view::npos)
        return CString(stateText);
    return CString(stateText.substr(0, tagEnd)) + " " + CString(TIE_ATTRIBUTE) + "\"" + TieOf(stateText) + "\"" +
           CString(stateText.substr(tagEnd));
}

/// The first bytes of the file, or nothing when it cannot be read.
std::optional<std::string> HeadOf(const CString& path)
{
    try
    {
        cFile file(path, cFile::READ);
        std::string head(TIE_HEAD_SIZE, '\0');
        head.resize(file.Read(head.data(), head.size()));
        return head;
    }
    catch (const cException&)
    {
        return std::nullopt;
    }
}

/// The value of the tie in the root's opening tag of a plain script's first bytes; empty when it has none.
std::string TieInHead(std::string_view head)
{
    const std::string tag = StringToLower(head.substr(0, head.find('>'))).Str();
    const size_t attribute = tag.find(StringToLower(TIE_ATTRIBUTE).Str());
    const size_t start = attribute == std::string::npos ? attribute : attribute + TIE_ATTRIBUTE.size();
    if (start >= tag.size() || (tag[start] != '"' && tag[start] != '\''))
        return {};
    const size_t end = tag.find(tag[start], start + 1);
    return end == std::string::npos ? std::string() : std::string(head.substr(start + 1, end - start - 1));
}

/// Whether the file at the path carries a tie, as the companion of a save of today does.
bool IsTied(const CString& path)
{
    const std::optional<std::string> head = HeadOf(path);
    return head && !TieInHead(*head).empty();
}

void TellNotTheSaves(const CString& path)
{
    ScriptLog.WriteLine(path + " is not the script of this saved game, which runs the script that it holds");
}

/// Whether the file at the path is one that a companion may take the place of: none, or a script; outside the folder
/// of saves only a tied one, since a level's own script is as plain as the companion of an earlier save.
bool MayHoldCompanion(const CString& path, cScriptArchive::eFolder folder)
{
    if (!FileExists(path))
        return true;
    const std::optional<std::string> head = HeadOf(path);
    return head && IsPlainScriptText(*head) && (folder == cScriptArchive::eFolder::SAVES || !TieInHead(*head).empty());
}
} // namespace

void cScriptArchive::SaveState(const CScript& mainScript, cByteWriter& writer)
{
    cSavedIDs ids;
    AssignIDs(mainScript, ids);
    SaveRecord(mainScript, writer, ids);
}

void cScriptArchive::WriteCompanion(const CScript& mainScript, const CString& path, eFolder folder)
{
    if (!HasRecord(mainScript))
        return RemoveCompanion(path, folder);
    if (!MayHoldCompanion(path, folder))
    {
        ScriptLog.WriteLine(
            path + " holds no saved game's script, and the saved game is written without its script beside it");
        return;
    }
    cFile::SaveWhole(path, AsBytes(TiedText(GetStateXml(mainScript.GetTree()).View())));
}

void cScriptArchive::RemoveCompanion(const CString& path, eFolder folder)
{
    if (FileExists(path) && MayHoldCompanion(path, folder))
        DeleteFileForced(path);
}

void cScriptArchive::RemoveEarlierCompanion(const CString& path)
{
    if (FileExists(path) && MayHoldCompanion(path, eFolder::SAVES) && !IsTied(path))
        DeleteFileForced(path);
}

void cScriptArchive::AssignIDs(const CScript& script, cSavedIDs& ids)
{
    if (!HasRecord(script))
        return;
    ids.emplace(&script, static_cast<int32_t>(ids.size()));
    for (const auto& subScript : script.m_SubScripts)
        AssignIDs(*subScript, ids);
}

void cScriptArchive::SaveRecord(const CScript& script, cByteWriter& writer, const cSavedIDs& ids)
{
    writer.WriteZString(script.m_FileName.GetFullPath());
    if (!HasRecord(script))
        return;
    writer.WriteZString(GetStateXml(script.GetTree()));
    writer.Write(ids.at(&script) == 0 ? COMPANION_TIED_BESIDE : cReservedFlag());
    writer.WriteArray(std::array{script.m_IsRunning, script.m_IsPaused, script.m_CallerWaits, script.m_IsInTick,
                                 script.m_AreEventsArmed});
    writer.Write<int32_t>(script.m_ViewLimit);
    // The weighted choice that RNDSELECT makes goes on after a load as it would have; saves without it hold zeros
    // here, a choice not yet begun.
    const cRndSelect& choice = script.GetRegistry().GetRndSelect();
    writer.Write<int32_t>(choice.GetCount());
    writer.Write<int32_t>(choice.GetWeightSum());
    script.GetRegistry().SaveTimers(writer);
    script.GetEvaluator().SaveVariables(writer);

    writer.Write(static_cast<int32_t>(script.m_SubScripts.size()));
    for (const auto& subScript : script.m_SubScripts)
        SaveRecord(*subScript, writer, ids);

    const auto caller = ids.find(script.GetCaller());
    writer.Write<int32_t>(caller == ids.end() ? NO_CALLER : caller->second);
}

void cScriptArchive::LoadState(CScript& mainScript, cByteReader& reader, int version, const cCompanionPlaces& places)
{
    Init(mainScript);
    try
    {
        cScriptArchive archive(reader, version);
        archive.LoadRecord(mainScript, CompanionToRun(reader, places), 0);
        archive.RestoreParentLinks();
    }
    catch (const cScriptLimitError& error)
    {
        Init(mainScript);
        reader.Fail(error.GetText());
    }
    catch (const cFileException&)
    {
        Init(mainScript);
        throw;
    }
}

CString cScriptArchive::CompanionToRun(cByteReader record, const cCompanionPlaces& places)
{
    // A record without a script, as of a level without one, runs no companion. One that the section cuts short is
    // refused as it is read.
    if (record.GetRemaining() == 0 || record.ReadZString().IsEmpty())
        return {};
    const CString stateText = record.ReadZString();
    const cReservedFlag place = record.GetRemaining() > 0 ? record.Read<cReservedFlag>() : COMPANION_IN_SAVE_FOLDER;
    if (place == COMPANION_IN_SAVE_FOLDER || place == COMPANION_BESIDE_WITHOUT_EXTENSION)
    {
        // Saves of earlier versions wrote no tie; theirs is found where they kept it. A tied one there is the
        // companion of a save of today whose whole name that is.
        const CString& path = place == COMPANION_IN_SAVE_FOLDER ? places.m_Older : places.m_BesideWithoutExtension;
        if (!cScriptFile::FindChosen(path))
            return {};
        if (IsTied(path))
        {
            TellNotTheSaves(path);
            return {};
        }
        return path;
    }
    if (!cScriptFile::FindChosen(places.m_Beside))
        return {};
    const std::optional<std::string> head = HeadOf(places.m_Beside);
    if (!head || TieInHead(*head) != TieOf(stateText.View()).Str())
    {
        TellNotTheSaves(places.m_Beside);
        return {};
    }
    return places.m_Beside;
}

void cScriptArchive::CheckCompanion(const cByteReader& reader, const cCompanionPlaces& places, cScriptBudget& budget)
{
    const CString companionPath = CompanionToRun(reader, places);
    const std::optional<cScriptFile> file = cScriptFile::FindChosen(companionPath);
    if (!file)
        return;
    file->RequireParses(budget, "The script of the saved game cannot be read from it");
}

void cScriptArchive::Init(CScript& script)
{
    script.Stop();
    script.DeleteSubScripts();
    script.m_FileName = {};
    script.ReplaceTree();
    script.m_StatusText.Empty();
    script.m_StepSnapshot = 0;
    script.m_ViewLimit = 1;
    script.m_IsPaused = script.m_CallerWaits = script.m_AreEventsArmed = script.m_AbortAnimationRequested = false;
}

void cScriptArchive::LoadRecord(CScript& script, const CString& companionPath, int depth)
{
    const CString name = m_Reader.ReadZString();
    if (name.IsEmpty())
        return;
    const CString stateText = m_Reader.ReadZString();
    if (const std::optional<cScriptFile> companion = cScriptFile::FindChosen(companionPath))
        script.RunFile(*companion, companionPath, name);
    else
        // The text is the one that the save holds, whose lines are not the file's.
        script.Start(stateText, name, cFileName(name + " as saved in " + m_Reader.GetSourceName()).GetFullPath());

    LoadFlags(script);
    script.GetRegistry().LoadTimers(m_Reader);
    script.GetEvaluator().LoadVariables(m_Reader);
    if (!script.m_IsRunning)
        script.Halt();
    else if (!script.GetRegistry().HasExtraRecords())
        script.m_IsPaused = false;

    const size_t id = m_Loaded.size();
    m_Loaded.push_back({&script, NO_CALLER});
    LoadSubScripts(script, depth + 1);
    if (m_Version >= VERSION_WITH_CALLERS)
        m_Reader.Read(m_Loaded[id].m_CallerID);
    script.m_Tree->GetContext().m_Debugger.SendVariablesToDebugger(*script.m_Tree);
}

void cScriptArchive::LoadFlags(CScript& script)
{
    m_Reader.Skip(sizeof(cReservedFlag));
    for (bool* flag :
         {&script.m_IsRunning, &script.m_IsPaused, &script.m_CallerWaits, &script.m_IsInTick, &script.m_AreEventsArmed})
        m_Reader.Read(*flag);
    script.m_ViewLimit = m_Reader.Read<int32_t>();
    const auto count = m_Reader.Read<int32_t>();
    const auto weightSum = m_Reader.Read<int32_t>();
    script.GetRegistry().GetRndSelect().Restore(count, weightSum);
}

void cScriptArchive::LoadSubScripts(CScript& script, int depth)
{
    const uint32_t count = m_Reader.ReadCount(1);
    m_SubScriptCount += count;
    if (m_SubScriptCount > script.m_Tree->GetContext().m_MaxSubScripts || depth > MAX_RECORD_DEPTH)
        m_Reader.Fail("Too many scripts");
    for (uint32_t index = 0; index < count; ++index)
        LoadRecord(*script.m_SubScripts.emplace_back(std::make_unique<CScript>(script.m_Host)), {}, depth);
}

void cScriptArchive::RestoreParentLinks() const
{
    for (const auto& [script, callerID] : m_Loaded)
    {
        const bool isKnown = callerID >= 0 && callerID < std::ssize(m_Loaded);
        script->m_Caller = isKnown ? m_Loaded[callerID].m_Script->m_Tree : nullptr;
    }
}
