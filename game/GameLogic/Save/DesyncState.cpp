#include "game/GameLogic/Save/DesyncState.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/System/Random.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace
{
/// The families that take no part, by class identifier, since the state is built from the holder alone: invention
/// pods, bullets, needed-invention lists, modifier pairs, solar systems, the world, the camera, inventions, hero
/// skills, pods, races, planet types, strategic fields, space objects and drones.
constexpr std::array EXCLUDED_CLASSES = {120, 80, 106, 105, 15, 140, 10, 21, 101, 110, 14, 13, 90, 35, 50};

constexpr int ENTITY_CLASS = 0;

struct cRecord
{
    int32_t m_ID;
    uint16_t m_Checksum;
};

std::array<bool, PRODUCT_CLASS_COUNT> FindExcludedClasses()
{
    const cProductHolder& holder = cProductHolder::Get();
    std::array<bool, PRODUCT_CLASS_COUNT> excluded{};
    for (int classID = 0; classID < PRODUCT_CLASS_COUNT; ++classID)
    {
        excluded[classID] =
            std::ranges::any_of(EXCLUDED_CLASSES, [&](int family) { return holder.IsWithinClass(classID, family); });
    }
    return excluded;
}

uint16_t Fold(uint32_t checksum)
{
    return static_cast<uint16_t>((checksum >> 16) ^ (checksum & 0xFFFF));
}

std::vector<cRecord> ReadRecords(cByteReader& reader)
{
    std::vector<cRecord> records;
    records.reserve(reader.GetRemaining() / cDesyncState::RECORD_SIZE);
    while (!reader.IsAtEnd())
    {
        const int32_t id = reader.Read<int32_t>();
        records.push_back({id, reader.Read<uint16_t>()});
    }
    return records;
}

void AppendDump(int32_t id, CString& report, const char* ending)
{
    if (const cProduct* product = cProductHolder::Get().Search(id))
        report += product->DumpMembers() + ending;
}

/// My records, found by identifier in the order in which the other state names them. Each identifier keeps a cursor
/// to the first of its records that has not been taken.
class cMyRecords
{
public:
    explicit cMyRecords(std::vector<cRecord> records) : m_Records(std::move(records)), m_Taken(m_Records.size())
    {
        for (size_t index = 0; index < m_Records.size(); ++index)
            m_ByID[m_Records[index].m_ID].push_back(index);
    }

    /// Null when none is left.
    const cRecord* Take(int32_t id)
    {
        const auto found = m_ByID.find(id);
        if (found == m_ByID.end())
            return nullptr;
        cPlaces& places = found->second;
        if (places.m_Next == places.m_Indices.size())
            return nullptr;
        const size_t index = places.m_Indices[places.m_Next++];
        m_Taken[index] = true;
        return &m_Records[index];
    }

    template <class Visit> void ForEachLeft(Visit visit) const
    {
        for (size_t index = 0; index < m_Records.size(); ++index)
        {
            if (!m_Taken[index])
                visit(m_Records[index]);
        }
    }

private:
    struct cPlaces
    {
        std::vector<size_t> m_Indices;
        size_t m_Next = 0;

        void push_back(size_t index) { m_Indices.push_back(index); }
    };

    std::vector<cRecord> m_Records;
    std::vector<bool> m_Taken;
    std::unordered_map<int32_t, cPlaces> m_ByID; ///< Only looked up, never walked.
};
} // namespace

std::vector<std::byte> cDesyncState::Build()
{
    cByteWriter writer;
    writer.Write<uint32_t>(0);
    for (int channel = FIRST_CHANNEL; channel <= LAST_CHANNEL; ++channel)
        writer.Write<int32_t>(RandomGetState(channel));

    const std::array<bool, PRODUCT_CLASS_COUNT> excluded = FindExcludedClasses();
    for (auto walk = cProductHolder::iterator::Begin(ROOT_CLASS_ID); const cProduct* product = walk.Current();
         walk.Next())
    {
        const int classID = product->GetClassID();
        if (classID >= 0 && classID < PRODUCT_CLASS_COUNT && excluded[classID])
            continue;
        writer.Write<int32_t>(product->GetID());
        writer.Write<uint16_t>(Fold(product->ComputeChecksum()));
    }

    std::vector<std::byte> state = writer.TakeBytes();
    uint32_t check = 0;
    for (size_t word = 0; word < state.size() / sizeof(uint32_t); ++word)
    {
        uint32_t value;
        std::memcpy(&value, state.data() + word * sizeof(uint32_t), sizeof(value));
        check ^= value;
    }
    std::memcpy(state.data(), &check, sizeof(check));
    return state;
}

bool cDesyncState::IsWellFormed(std::span<const std::byte> state)
{
    return state.size() >= HEADER_SIZE && (state.size() - HEADER_SIZE) % RECORD_SIZE == 0;
}

bool cDesyncState::Compare(std::span<const std::byte> mine, std::span<const std::byte> other, CString& report)
{
    cByteReader myReader(mine, "own desync state");
    cByteReader otherReader(other, "received desync state");
    myReader.Skip(sizeof(uint32_t));
    otherReader.Skip(sizeof(uint32_t));

    bool agree = true;
    for (int channel = FIRST_CHANNEL; channel <= LAST_CHANNEL; ++channel)
    {
        if (myReader.Read<int32_t>() != otherReader.Read<int32_t>())
        {
            report += CStringFormat("!!!!! Rand Seed Diff: %d !!!!!\n", channel);
            agree = false;
        }
    }

    cMyRecords myRecords(ReadRecords(myReader));
    for (const cRecord& theirs : ReadRecords(otherReader))
    {
        const cRecord* my = myRecords.Take(theirs.m_ID);
        if (!my)
        {
            report += CStringFormat("Only in the other: EntityID = %d\n", theirs.m_ID);
            agree = false;
        }
        else if (my->m_Checksum != theirs.m_Checksum)
        {
            report += CStringFormat("Difference: EntityID = %d\n", theirs.m_ID);
            AppendDump(theirs.m_ID, report, "");
            agree = false;
        }
    }

    myRecords.ForEachLeft([&](const cRecord& record) {
        report += CStringFormat("Only in mine: EntityID = %d\n", record.m_ID);
        const cProduct* product = cProductHolder::Get().Search(record.m_ID);
        if (product && cProductHolder::Get().IsWithinClass(product->GetClassID(), ENTITY_CLASS))
            AppendDump(record.m_ID, report, "\n");
        agree = false;
    });
    return agree;
}

uint64_t cDesyncState::Hash(std::span<const std::byte> state)
{
    constexpr uint64_t OFFSET_BASIS = 0xcbf29ce484222325;
    constexpr uint64_t PRIME = 0x100000001b3;
    uint64_t hash = OFFSET_BASIS;
    for (const std::byte value : state)
        hash = (hash ^ static_cast<uint8_t>(value)) * PRIME;
    return hash;
}
