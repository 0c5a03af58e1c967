#include "game/GameLogic/Messages.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
constexpr uint32_t NO_ENTITY = 0xFFFFFFFF;
/// An entry's identifier, text, entity, flag and time take at least this many bytes.
constexpr size_t ENTRY_MIN_SIZE = 1 + 1 + 4 + 1 + 4;
/// A buffer record's identifier and count of removals.
constexpr size_t BUFFER_RECORD_MIN_SIZE = 1 + 4;

bool IsNetworkGame()
{
    return !cGame::IsSinglePlayer();
}

/// The world's animation mode, which every machine holds alike.
bool IsAnimMode()
{
    const cWorld* world = cWorld::GetIfExists();
    return world && world->IsAnimMode();
}

CString Translate(const CString& text)
{
    return cLanguageServer::Get().Translate(text.Str());
}

int ReadTruncated(const cIASection& section, std::string_view key, int fallback)
{
    const cIAItem* item = section.GetItem(key);
    // The defined conversion: a number beyond the integers of a modder's file is the nearest of them, not undefined.
    return item && item->HasValue(0) ? FloatToInt(item->GetValue(0).As<float>()) : fallback;
}

std::unique_ptr<cMessageDef> ReadDefinition(const cIASection& section)
{
    auto definition = std::make_unique<cMessageDef>();
    definition->m_Identifier = StringToUpper(section.GetName().Str());

    const cIAItem* voices = section.GetItem(("Voice_" + cLanguageServer::Get().GetLanguage()).Str());
    if (!voices)
        voices = section.GetItem("Voice");
    if (voices)
        for (const cIAValue& value : *voices)
            definition->m_Voices.push_back(value.GetString());

    definition->m_Model = section.GetString("Model");
    definition->m_Text = Translate(section.GetString("Text"));
    definition->m_Kind =
        section.GetString("Type") == "Hero_Offer" ? cMessageDef::KIND_HERO_OFFER : cMessageDef::KIND_MESSAGE;
    definition->m_Urgent = ReadTruncated(section, "Urgent", 0) == 1;
    definition->m_MouthMove = ReadTruncated(section, "MouthMove", 1) != 0;
    definition->m_MaxTime = section.GetFloat("MaxTime", -1);
    definition->m_AutoHide = ReadTruncated(section, "AutoHide", 0) != 0;
    return definition;
}

/// Removes the first entry of the queue, if any, and what pointed at it.
void PopFront(std::vector<std::unique_ptr<cMessageEntry>>& queue)
{
    if (!queue.empty())
        queue.erase(queue.begin());
}
} // namespace

cProduct* cMessageEntry::GetEntity() const
{
    return m_EntityID >= 0 ? FindProductByID<cProduct>(m_EntityID) : nullptr;
}

cMessages::cMessages()
{
    if (FileExists(DEFINITION_FILE) && FileExists(INITIALS_FILE))
        LoadDefinitions();
}

cMessages::~cMessages() = default;

std::vector<CString> cMessages::GetHeadModels() const
{
    std::vector<CString> models;
    for (const auto& [identifier, definition] : m_Definitions)
        if (!definition->m_Model.IsEmpty() && std::ranges::find(models, definition->m_Model) == models.end())
            models.push_back(definition->m_Model);
    return models;
}

void cMessages::LoadDefinitions()
{
    m_Definitions.clear();
    m_Initials.clear();
    ReadDefinitions(DEFINITION_FILE);
    ReadInitials(INITIALS_FILE);
}

void cMessages::ReadDefinitions(const CString& fileName)
{
    const cInfAnalyzer file(fileName);
    for (const cIASection& section : file.GetRootSection().GetSections())
    {
        std::unique_ptr<cMessageDef> definition = ReadDefinition(section);
        // The first section of a name is the one found.
        m_Definitions.emplace(StringToLower(definition->m_Identifier.Str()), std::move(definition));
    }
}

void cMessages::ReadInitials(const CString& fileName)
{
    const cInfAnalyzer file(fileName);
    for (const cIASection& section : file.GetRootSection().GetSections())
        for (const cIAItem& item : section.GetItems())
            m_Initials.push_back({item.GetName(), Translate(item.GetValue(0).GetString())});
}

const cMessageDef* cMessages::FindDefinition(const CString& identifier) const
{
    const auto found = m_Definitions.find(StringToLower(identifier.Str()));
    return found == m_Definitions.end() ? nullptr : found->second.get();
}

CString cMessages::FindSender(const CString& identifier) const
{
    for (const cMessageInitial& initial : m_Initials)
        if (identifier.GetLength() >= initial.m_Key.GetLength() &&
            StringEqualsNoCase(identifier.Left(initial.m_Key.GetLength()).Str(), initial.m_Key.Str()))
            return initial.m_Sender;
    return {};
}

CString cMessages::FillArguments(const CString& text, const std::vector<CString>& arguments)
{
    const std::string& source = text.Str();
    CString result;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (source[i] == '^' && next >= '0' && next <= '9')
        {
            const auto index = static_cast<size_t>(next - '0');
            if (index < arguments.size())
                result += arguments[index];
            ++i;
        }
        else
            result += source[i];
    }
    return result;
}

void cMessages::Add(const CString& identifier, const std::vector<CString>& arguments, const cProduct* entity,
                    bool urgent)
{
    // In a network game the buffer, which the scripts ask on every machine alike, records the request whatever this
    // machine's own switch says; only showing the message follows the switch.
    const bool shown = cGameParameters::Get().ShowMessages;
    if (!shown && !IsNetworkGame())
        return;
    if (identifier.IsEmpty())
    {
        WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", 233, "GUI\\Messages",
                         "cMessages::Add   A MsgID-ben '' volt");
        return;
    }
    if (shown)
        Announce();

    cMessageDef* definition = const_cast<cMessageDef*>(FindDefinition(identifier));
    if (!definition)
    {
        WarningLog.Write("There is no advisor message %s in %s", identifier, ShownFileName(DEFINITION_FILE));
        return;
    }
    RecordInBuffer(definition->m_Identifier, shown);
    if (!shown)
        return;

    auto entry = std::make_unique<cMessageEntry>();
    entry->m_Definition = definition;
    entry->m_EntityID = entity ? entity->GetID() : -1;
    entry->m_TimeLeft = definition->m_MaxTime;
    entry->m_Text = FillArguments(definition->m_Text, arguments);
    if (urgent)
    {
        definition->m_Urgent = true;
        entry->m_AnimationMode = IsAnimMode();
    }
    entry->m_Urgent = definition->m_Urgent;
    (entry->m_Urgent ? m_UrgentQueue : m_NormalQueue).push_back(std::move(entry));
    GameUI().OnAdvisorMessagesChanged();
}

void cMessages::Announce() const
{
    // The first of the waiting messages announces itself; whether in the general line is the screens' choice.
    if (m_NormalQueue.empty() && m_UrgentQueue.empty())
        GameUI().AnnounceAdvisorMessage();
}

void cMessages::RecordInBuffer(const CString& identifier, bool shownHere)
{
    if (!IsNetworkGame())
        return;
    m_Buffer.push_back({identifier, 0});
    // Every machine counts one removal against the record, so one that will never close the message counts its own
    // now; else the record would wait for ever.
    if (!shownHere)
        SendRemoval(identifier);
}

void cMessages::SendRemoval(const CString& identifier)
{
    cMPApi::Get().Send(MakeRef<cRemoveMessageInMulti>(identifier));
}

void cMessages::AddShownElsewhere(const CString& identifier)
{
    if (const cMessageDef* definition = identifier.IsEmpty() ? nullptr : FindDefinition(identifier))
        RecordInBuffer(definition->m_Identifier, false);
}

void cMessages::AddForEntity(const CString& identifier, const cProduct* entity, const std::vector<CString>& arguments)
{
    Add(identifier, arguments, entity, false);
}

void cMessages::AddScripted(const CString& identifier, const std::vector<CString>& arguments)
{
    Add(identifier, arguments, nullptr, true);
}

cMessageEntry* cMessages::ChooseCurrent()
{
    if (!m_Current)
    {
        if (!m_UrgentQueue.empty())
            m_Current = m_UrgentQueue.front().get();
        else if (!m_NormalQueue.empty() && !IsAnimMode())
            m_Current = m_NormalQueue.front().get();
    }
    return m_Current;
}

void cMessages::CloseMessage()
{
    if (!m_Current)
        return;
    if (IsNetworkGame())
        SendRemoval(m_Current->m_Definition->m_Identifier);
    // The queue that the entry waits in, whatever its definition's flag says now: an urgent request after it was
    // queued must not leave it behind for ever.
    PopFront(m_Current->m_Urgent ? m_UrgentQueue : m_NormalQueue);
    m_Current = nullptr;
    GameUI().OnAdvisorMessagesChanged();
}

void cMessages::OnAnimModeStart()
{
    m_Current = nullptr;
    GameUI().OnAdvisorMessagesChanged();
}

void cMessages::OnAnimModeEnd()
{
    if (m_Current && m_Current->m_AnimationMode)
        CloseMessage();
    for (auto* queue : {&m_NormalQueue, &m_UrgentQueue})
        std::erase_if(*queue, [this](const std::unique_ptr<cMessageEntry>& entry) {
            const bool dropped = entry->m_AnimationMode && entry.get() != m_Current;
            // A dropped entry is closed as far as the other machines are concerned.
            if (dropped && IsNetworkGame())
                SendRemoval(entry->m_Definition->m_Identifier);
            return dropped;
        });
    GameUI().OnAdvisorMessagesChanged();
}

void cMessages::Reset()
{
    m_Current = nullptr;
    m_NormalQueue.clear();
    m_UrgentQueue.clear();
    m_Buffer.clear();
    m_LogText = CString();
    m_NextMessageNumber = 1;
    GameUI().OnAdvisorMessagesChanged();
}

bool cMessages::IsMessageInBuffer(const CString& identifier) const
{
    const CString wanted = StringToUpper(identifier.Str());
    if (IsNetworkGame())
        return std::ranges::any_of(m_Buffer,
                                   [&](const cMultiMessageRecord& record) { return record.m_Identifier == wanted; });
    for (const auto* queue : {&m_NormalQueue, &m_UrgentQueue})
        for (const std::unique_ptr<cMessageEntry>& entry : *queue)
            if (entry->m_Definition->m_Identifier == wanted)
                return true;
    return false;
}

void cMessages::OnRemoveMessageInMulti(const CString& identifier)
{
    const CString wanted = StringToUpper(identifier.Str());
    const int players = m_PlayerCount ? m_PlayerCount() : cMPApi::Get().GetFramePlayerCount();
    for (size_t i = 0; i < m_Buffer.size(); ++i)
    {
        if (m_Buffer[i].m_Identifier != wanted || ++m_Buffer[i].m_Removals < players)
            continue;
        m_Buffer[i] = std::move(m_Buffer.back());
        m_Buffer.pop_back();
        return;
    }
}

void cMessages::WriteEntry(cByteWriter& writer, const cMessageEntry& entry)
{
    writer.WriteZString(entry.m_Definition->m_Identifier.Str());
    writer.WriteZString(entry.m_Text.Str());
    const cProduct* entity = entry.GetEntity();
    writer.Write<uint32_t>(entity ? static_cast<uint32_t>(entity->GetID()) : NO_ENTITY);
    writer.Write<uint8_t>(entry.m_AnimationMode ? 1 : 0);
    writer.Write<float>(entry.m_TimeLeft);
}

void cMessages::Save(cByteWriter& writer) const
{
    for (const auto* queue : {&m_NormalQueue, &m_UrgentQueue})
    {
        writer.Write<uint32_t>(static_cast<uint32_t>(queue->size()));
        for (const std::unique_ptr<cMessageEntry>& entry : *queue)
            WriteEntry(writer, *entry);
    }
    writer.Write<uint32_t>(static_cast<uint32_t>(m_Objectives.size()));
    for (const CString& objective : m_Objectives)
        writer.WriteZString(objective.Str());
    writer.Write<uint8_t>(m_ObjectivesShown ? 1 : 0);
    writer.Write<uint32_t>(static_cast<uint32_t>(m_NextMessageNumber));
    writer.WriteZString(m_LogText.Str());
    writer.Write<uint32_t>(static_cast<uint32_t>(m_Buffer.size()));
    for (const cMultiMessageRecord& record : m_Buffer)
    {
        writer.WriteZString(record.m_Identifier.Str());
        writer.Write<int32_t>(record.m_Removals);
    }
}

std::unique_ptr<cMessageEntry> cMessages::ReadEntry(cByteReader& reader) const
{
    auto entry = std::make_unique<cMessageEntry>();
    const CString identifier = reader.ReadZString();
    entry->m_Definition = FindDefinition(identifier);
    entry->m_Text = reader.ReadZString();
    const auto entityID = reader.Read<uint32_t>();
    const cProduct* entity = entityID == NO_ENTITY ? nullptr : FindProductByID<cProduct>(static_cast<int>(entityID));
    entry->m_EntityID = entity ? entity->GetID() : -1;
    entry->m_AnimationMode = reader.Read<uint8_t>() != 0;
    entry->m_TimeLeft = reader.Read<float>();
    if (!entry->m_Definition)
    {
        WarningLog.Write("A saved advisor message %s has no definition in %s, and is dropped", identifier,
                         ShownFileName(DEFINITION_FILE));
        return nullptr;
    }
    return entry;
}

cMessages::cSavedState cMessages::ReadState(cByteReader& reader, int version) const
{
    cSavedState state;
    for (const bool urgent : {false, true})
    {
        const uint32_t count = reader.ReadCount(ENTRY_MIN_SIZE);
        for (uint32_t i = 0; i < count; ++i)
            if (std::unique_ptr<cMessageEntry> entry = ReadEntry(reader))
            {
                entry->m_Urgent = urgent;
                (urgent ? state.m_UrgentQueue : state.m_NormalQueue).push_back(std::move(entry));
            }
    }

    const uint32_t objectives = reader.ReadCount(1);
    for (uint32_t i = 0; i < objectives; ++i)
        state.m_Objectives.push_back(reader.ReadZString());
    state.m_ObjectivesShown = reader.Read<uint8_t>() != 0;
    if (version >= LOG_SAVED_FROM_VERSION)
    {
        state.m_NextMessageNumber = static_cast<int>(reader.Read<uint32_t>());
        state.m_LogText = reader.ReadZString();
    }
    if (reader.IsAtEnd())
        return state;
    const uint32_t count = reader.ReadCount(BUFFER_RECORD_MIN_SIZE);
    for (uint32_t i = 0; i < count; ++i)
    {
        cMultiMessageRecord record;
        record.m_Identifier = reader.ReadZString();
        record.m_Removals = reader.Read<int32_t>();
        state.m_Buffer.push_back(std::move(record));
    }
    return state;
}

void cMessages::Check(cByteReader& reader, int version) const
{
    ReadState(reader, version);
}

void cMessages::Load(cByteReader& reader, int version)
{
    cSavedState state = ReadState(reader, version);
    m_Current = nullptr;
    m_NormalQueue = std::move(state.m_NormalQueue);
    m_UrgentQueue = std::move(state.m_UrgentQueue);
    m_Objectives = std::move(state.m_Objectives);
    m_ObjectivesShown = state.m_ObjectivesShown;
    if (state.m_NextMessageNumber)
        m_NextMessageNumber = *state.m_NextMessageNumber;
    if (state.m_LogText)
        m_LogText = std::move(*state.m_LogText);
    m_Buffer = std::move(state.m_Buffer);
    GameUI().OnAdvisorMessagesChanged();
}
