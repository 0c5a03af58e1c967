#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class cByteReader;
class cByteWriter;
class cProduct;

/// One advisor message as the game's data defines it: its text, the speech that reads it and the head that speaks.
struct cMessageDef
{
    enum eKind : int
    {
        KIND_MESSAGE = 0,
        KIND_HERO_OFFER = 1, ///< Answered with Accept or Decline.
    };

    std::vector<CString> m_Voices; ///< Speech files, one chosen each time; may be empty.
    CString m_Model;               ///< The head model; empty for none.
    CString m_Text;                ///< Game texts expanded; ^0 to ^9 take the arguments.
    CString m_Identifier;          ///< Upper case.
    bool m_AutoHide = false;       ///< Closes when its speech has ended.
    int m_Kind = KIND_MESSAGE;
    bool m_Urgent = false; ///< Set by an urgent request too, and never cleared.
    bool m_MouthMove = true;
    float m_MaxTime = -1; ///< Seconds once current; -1 for no limit.
};

/// A sender of messages: the messages whose identifiers begin with the key are signed with the name.
struct cMessageInitial
{
    CString m_Key;
    CString m_Sender;
};

/// A queued advisor message. It names what it is about by identifier, so that it outlives that object safely.
struct cMessageEntry
{
    const cMessageDef* m_Definition = nullptr;
    CString m_Text;                 ///< With the arguments in place.
    int m_EntityID = -1;            ///< What the message is about, a hero it offers for one; -1 for nothing.
    bool m_Urgent = false;          ///< It waits in the urgent queue.
    bool m_AnimationMode = false;   ///< Queued urgently during the star map's animation, and shown during it.
    float m_TimeLeft = -1;          ///< Seconds until it closes by itself once current; -1 for no limit.
    bool m_Started = false;         ///< Its speech, or the wait in its place, has begun.
    bool m_Shown = false;           ///< The window has drawn it.
    float m_AutoHideCountdown = -1; ///< Seconds until the shown message closes by itself; -1 when not counting.

    /// The live object it is about, or null once that has gone.
    cProduct* GetEntity() const;
};

/// The advisor's messages of the local player, below the screens: the definitions from the game's data, the two
/// queues, the buffer that mission scripts ask in a network game, and the mission objectives. The messages window
/// shows the current message and closes it; every machine queues its own, and only removals travel between them.
class cMessages : public tSingleton<cMessages>
{
public:
    static constexpr const char* DEFINITION_FILE = "game_inf\\messages\\messages.inf";
    static constexpr const char* INITIALS_FILE = "game_inf\\messageinitials.inf";
    static constexpr size_t ARGUMENT_COUNT = 10;
    /// Save files of this version and later carry the window's message number and log.
    static constexpr int LOG_SAVED_FROM_VERSION = 25;

    /// A record of the network game's buffer: a queued identifier and the removals counted against it.
    struct cMultiMessageRecord
    {
        CString m_Identifier;
        int m_Removals = 0;
    };

    /// Reads the two files if they are there; Load reads them again, and throws for one that is missing.
    cMessages();
    ~cMessages();

    void LoadDefinitions();
    bool HasDefinitions() const { return !m_Definitions.empty(); }
    /// The head models that the messages can show, each once.
    std::vector<CString> GetHeadModels() const;

    /// By identifier in any case of the letters A to Z; the first of that name in the file.
    const cMessageDef* FindDefinition(const CString& identifier) const;
    /// The sender of the first initial, in file order, that the identifier begins with; empty for none.
    CString FindSender(const CString& identifier) const;

    /// Queues a message with up to ten arguments. An urgent request makes every later message of the identifier
    /// urgent. An identifier without a definition is refused with a warning.
    void Add(const CString& identifier, const std::vector<CString>& arguments, const cProduct* entity = nullptr,
             bool urgent = false);
    void AddForEntity(const CString& identifier, const cProduct* entity, const std::vector<CString>& arguments);
    void AddScripted(const CString& identifier, const std::vector<CString>& arguments);
    /// A message that the player of another machine sees and this one does not: in a network game this machine keeps
    /// its record in the buffer all the same, and counts its own removal at once. Alone, it does nothing.
    void AddShownElsewhere(const CString& identifier);

    /// The message shown, or null.
    cMessageEntry* GetCurrent() const { return m_Current; }
    /// Makes the first urgent message current, else the first other one outside the star map's animation.
    cMessageEntry* ChooseCurrent();
    /// Removes the current message from the queue it came from; in a network game all machines hear of it.
    void CloseMessage();

    /// The star map's scripted animation: messages wait during it, and those shown only for it go at its end.
    void OnAnimModeStart();
    void OnAnimModeEnd();

    /// At the end of a level: no queued message and no buffer record survive.
    void Reset();

    /// Whether a message of that identifier waits or is shown; in a network game, by the buffer.
    bool IsMessageInBuffer(const CString& identifier) const;
    /// One removal counted against every record of the identifier, until one of them has heard from every player.
    void OnRemoveMessageInMulti(const CString& identifier);

    /// The number of players whose removals a record waits for: the network front's, unless a test sets another.
    std::function<int()> m_PlayerCount;

    /// The save's section of the queues, the objectives, the log and the buffer.
    void Save(cByteWriter& writer) const;
    /// Refuses a count that the section could not hold; an entry whose definition is gone is dropped with a warning.
    /// A section that ends before the buffer, as those of older saves do, leaves it empty.
    void Load(cByteReader& reader, int version);
    /// Reads the section as Load does, and keeps nothing of it: throws as Load would.
    void Check(cByteReader& reader, int version) const;

    /// The text with ^0 to ^9 replaced by the arguments, which are not searched again.
    static CString FillArguments(const CString& text, const std::vector<CString>& arguments);

    const std::vector<std::unique_ptr<cMessageEntry>>& GetNormalQueue() const { return m_NormalQueue; }
    const std::vector<std::unique_ptr<cMessageEntry>>& GetUrgentQueue() const { return m_UrgentQueue; }
    const std::vector<cMultiMessageRecord>& GetBuffer() const { return m_Buffer; }
    const std::vector<cMessageInitial>& GetInitials() const { return m_Initials; }

    std::vector<CString> m_Objectives; ///< Identifiers of the mission objectives.
    bool m_ObjectivesShown = false;
    int m_NextMessageNumber = 1; ///< The number of the next message in the window's log.
    CString m_LogText;           ///< The window's log of the messages shown.

private:
    void ReadDefinitions(const CString& fileName);
    void ReadInitials(const CString& fileName);
    /// What a save's section holds, read before any of it is taken.
    struct cSavedState
    {
        std::vector<std::unique_ptr<cMessageEntry>> m_NormalQueue;
        std::vector<std::unique_ptr<cMessageEntry>> m_UrgentQueue;
        std::vector<CString> m_Objectives;
        bool m_ObjectivesShown = false;
        std::optional<int> m_NextMessageNumber; ///< Older saves keep neither this nor the log.
        std::optional<CString> m_LogText;
        std::vector<cMultiMessageRecord> m_Buffer;
    };

    cSavedState ReadState(cByteReader& reader, int version) const;
    std::unique_ptr<cMessageEntry> ReadEntry(cByteReader& reader) const;
    static void WriteEntry(cByteWriter& writer, const cMessageEntry& entry);
    void Announce() const;
    /// The record of a queued identifier, and, when this machine will never close the message, its removal.
    void RecordInBuffer(const CString& identifier, bool shownHere);
    static void SendRemoval(const CString& identifier);

    std::map<CString, std::unique_ptr<cMessageDef>> m_Definitions; ///< By lower-case identifier.
    std::vector<cMessageInitial> m_Initials;
    std::vector<std::unique_ptr<cMessageEntry>> m_NormalQueue;
    std::vector<std::unique_ptr<cMessageEntry>> m_UrgentQueue;
    cMessageEntry* m_Current = nullptr; ///< The first entry of one of the queues.
    std::vector<cMultiMessageRecord> m_Buffer;
};
