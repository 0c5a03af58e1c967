#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Factory/Product.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/Save/GameSection.h"
#include "game/Script/ScriptArchive.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class cByteReader;
class cByteWriter;
class cProduct;

/// Turns the running game into an image of typed sections, and such an image back into a running game.
///
/// A full save (mode 1) holds the sections 0 version, 7 names, 1 identifier counters, 2 campaign data, 3 script,
/// 4 products, 5 messages and 6 stored group sets, then 8 timer order, 9 the computer player's view, 10 the random
/// channels and 12 the game-time clock, which the products alone cannot give back, and 11 the products' classes and
/// types, which a load checks before it ends the running game, each as {u32 type, u32 size, content}, the whole
/// compressed as one zlib stream. Campaign data (mode 2) holds 0, 7 and 2, uncompressed. Mode 0 is the desync state,
/// which is never stored. docs/formats/save-game.md describes the sections.
///
/// Reading checks the whole image before it changes anything, and refuses a damaged one with a cFileException that
/// names its source. Products that were revived before a fault are torn down again as unfinished ones. A load over a
/// running game revives the products beside it first, so that a fault found only among them leaves it as it was.
class cSaveGame : public tSingleton<cSaveGame>
{
public:
    enum eMode
    {
        MODE_DESYNC_STATE = 0,
        MODE_FULL = 1,
        MODE_CAMPAIGN = 2,
    };

    enum eSection : uint32_t
    {
        SECTION_VERSION = 0,
        SECTION_COUNTERS = 1,
        SECTION_CAMPAIGN = 2,
        SECTION_SCRIPT = 3,
        SECTION_PRODUCTS = 4,
        SECTION_MESSAGES = 5,
        SECTION_GROUP_SETS = 6,
        SECTION_NAMES = 7,
        SECTION_TIMER_ORDER = 8,
        SECTION_COMPUTER_VIEW = 9,
        SECTION_RANDOM_CHANNELS = 10,
        SECTION_PRODUCT_TYPES = 11,
        SECTION_GAME_CLOCK = 12,
        SECTION_COUNT = 13,
    };

    /// No image is larger, compressed or not.
    static constexpr size_t MAX_IMAGE_SIZE = 50'000'000;

    /// What another part of the game keeps in a section of its own (campaign data, script, messages, group sets).
    /// The world is null for campaign data. Load throws for damaged content.
    struct cSectionOwner
    {
        std::function<void(cByteWriter&, cProduct* world)> m_Save;
        std::function<void(cByteReader&, cProduct* world)> m_Load;
        /// Reads the content as Load would, into nothing of the running game; throws for damaged content.
        std::function<void(cByteReader&, int version)> m_Check;
    };

    cSaveGame();
    ~cSaveGame();

    /// A section without an owner is written empty and read past.
    void SetSectionOwner(eSection section, cSectionOwner owner);

    /// Where a load finds the file kept with a save that holds the main script's nodes as an ordinary script; empty for
    /// none. The script section is the main script's unless an owner takes it.
    void SetScriptCompanion(cScriptArchive::cCompanionPlaces places) { m_ScriptCompanion = std::move(places); }

    /// The image of the running game. The world is the level's for a full save, and null for the other modes.
    /// Throws cException if the state does not fit, or cannot be compressed; nothing is then returned.
    std::unique_ptr<cGameSection> Write(int mode, cProduct* world);

    /// Restores the game from an image of type 1 (a full save, into `world`, freshly made) or 2 (campaign data,
    /// world null); other types are passed over. The source names the image in errors.
    void Read(const cGameSection& image, cProduct* world, const CString& sourceName);

    /// Checks what can be checked of an image of type 1 or 2 without the running game: that it uncompresses, that
    /// its sections, version, names and counters are whole, that no newer program wrote it, that the game's data has
    /// every class and type that its products are of, and that its campaign, script, messages and group sets read,
    /// each into a throwaway, as does the world's block at the head of the products. Throws the cFileException that
    /// Read would, and changes nothing; a load runs it before it tears the running game down.
    void Check(const cGameSection& image, const CString& sourceName) const;

    /// Checks a full save as Check does, then revives its products beside the running game, where no walk or search of
    /// the running game meets them and they reach nothing of it. A products section damaged anywhere is so refused
    /// with the running game as it was. ReadRevived then makes them the game's, in the world that replaces the running
    /// one. Throws the cFileException that Read would.
    void CheckAndRevive(const cGameSection& image, const CString& sourceName);

    /// Read of the image that CheckAndRevive took, into a fresh world; the running game has ended meanwhile.
    void ReadRevived(cProduct* world);

    /// Frees what CheckAndRevive revived, for a load that does not go on.
    void DiscardRevived();

    /// Writes a full save to the file through a safe replacement, so that a failure leaves an old save whole. Throws
    /// cException or cFileException.
    void SaveToFile(const CString& fileName, cProduct* world);
    void LoadFromFile(const CString& fileName, cProduct* world);

    /// A file read whole as an image of the mode. One that is empty, or larger than any image, is refused with a
    /// cFileException that names it before any of it is read.
    static cGameSection ReadImageFile(const CString& fileName, eMode mode);

    /// Whether the file holds a full save's image whose sections, version and names read, of any version: one that a
    /// new save may take the place of.
    static bool HoldsSavedGame(const CString& fileName);

    /// The same for campaign data.
    void SaveCampaignFile(const CString& fileName);
    void LoadCampaignFile(const CString& fileName);

    /// Puts the game-time callbacks in the order of the last full save read again, once the game and its world, which
    /// register theirs only after the load, have done so.
    void RestoreLoadedTimerOrder() const { ApplyTimerOrder(); }

    /// Sets the random channels of the simulation to their states in the last full save read, which a load applies
    /// once the products are made, since making them draws; false when that save held none.
    bool RestoreLoadedRandomStates() const;

    /// The save version of the image being read; fields that a later version added are read only from then on.
    int GetLoadedVersion() const { return m_LoadedVersion; }

    /// Compares two desync states and appends what differs to the log of that name in the log directory. True
    /// when they agree. A missing or misshapen state is no comparison: it is logged, and counts as agreement.
    static bool CompareDesyncStates(const cGameSection* mine, const cGameSection* other, const CString& logName);

private:
    class cImageReader;
    struct cRevival;

    /// The plain sequence of sections of the image: its data, or that data uncompressed into `uncompressed`.
    static std::span<const std::byte> SequenceOf(const cGameSection& image, std::vector<std::byte>& uncompressed,
                                                 const CString& sourceName);

    std::vector<std::byte> WriteSection(eSection section, cProduct* world) const;
    void WriteProducts(cByteWriter& writer, cProduct& world) const;
    static void WriteProductTypes(cByteWriter& writer, const cProduct& world);
    void WriteScript(cByteWriter& writer, cProduct* world) const;

    void WarnOfVersion() const;
    void CheckParsed(const cImageReader& parsed, bool full, const CString& sourceName) const;
    void CheckSection(const cImageReader& parsed, eSection section, const CString& sourceName) const;
    static void CheckWorldBlock(cByteReader& reader, const cImageReader& parsed);
    /// With a revival, its products are those of the image; without, the image's are revived here.
    void ReadFull(const cImageReader& parsed, cProduct& world, const CString& sourceName, cRevival* revival);
    void LoadOwned(const cImageReader& parsed, eSection section, cProduct* world, const CString& sourceName) const;
    /// Revives the product records into `revived`, which holds them when it throws; the world's block first, unless the
    /// world is null.
    void ReviveProducts(const cImageReader& parsed, cProduct* world, const CString& sourceName,
                        std::vector<tProductPtr<>>& revived) const;
    /// What the revived products name that their start needs: the world's lists that the game reads by index name, at
    /// every place, a revived product that names that place as its own; the solar system that the world shows, and
    /// that of every revived product that stands in one, is one of the world's, or none; and the planet types file
    /// holds the looks of every planet type.
    static void CheckRevived(const cImageReader& parsed);
    static void LoadWorldBlock(const cImageReader& parsed, cProduct& world, const CString& sourceName);
    static std::vector<cProduct*> InHolderOrder(cProduct& world, const std::vector<tProductPtr<>>& revived);
    void StartLoadedProducts(const std::vector<cProduct*>& loaded, const cImageReader& parsed,
                             const CString& sourceName) const;
    /// The order in which the products' callbacks run on each game-time channel. The loaded products register
    /// theirs as they start, in another order than the unbroken game once did, which would make it play on
    /// differently.
    static void WriteTimerOrder(cByteWriter& writer);
    void ReadTimerOrder(cByteReader& reader);
    void ApplyTimerOrder() const;
    static void WriteRandomStates(cByteWriter& writer);
    void ReadRandomStates(const cImageReader& parsed, const CString& sourceName);
    static void WriteGameClock(cByteWriter& writer);
    /// The game-time clock of the image, or none when the image holds none or a damaged one.
    static std::optional<cTimerServer::cClock> ReadGameClock(const cImageReader& parsed, const CString& sourceName);

    std::array<cSectionOwner, SECTION_COUNT> m_Owners;
    /// What CheckAndRevive revived, until ReadRevived takes it.
    std::unique_ptr<cRevival> m_Revival;
    /// The timer order of the last full save read: per channel the identifiers, NO_ENTITY_ID standing for the game.
    std::vector<std::pair<int, std::vector<int32_t>>> m_LoadedTimerOrder;
    /// The states of channels 1 to 23 in the last full save read; empty when it held none.
    std::vector<int32_t> m_LoadedRandomStates;
    cScriptArchive::cCompanionPlaces m_ScriptCompanion;
    int m_LoadedVersion = 0;
};
