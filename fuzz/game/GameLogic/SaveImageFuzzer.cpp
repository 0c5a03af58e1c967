#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"

using namespace Sample;

// An input is a saved game as a file holds it: a zlib stream of sections, or the sections themselves.

namespace
{
void EndGame()
{
    for (cProduct* product : AllProducts<cProduct>().Collect())
        product->DeleteSelf();
    cProductHolder::Destroy();
    cSaveGame::Destroy();
}

/// A small game whose products point at each other, and some campaign data of an owner.
void StartGame()
{
    WarningLog.SetEnabled(false);
    RegisterClasses();
    cSaveGame::Get().SetSectionOwner(cSaveGame::SECTION_CAMPAIGN,
                                     {[](cByteWriter& writer, cProduct*) { writer.WriteZString("campaign"); },
                                      [](cByteReader& reader, cProduct*) { reader.ReadZString(); }});
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    StartGame();
    tProductPtr<cBarge> world(new cBarge);
    world->AssignNewID();
    std::vector<tProductPtr<cTug>> tugs;
    for (int i = 0; i < 3; ++i)
    {
        tugs.push_back(Launch<cTug>());
        tugs.back()->Fill();
    }
    tugs[0]->m_Towed = {tugs[1].get(), world.get()};
    tugs[2]->m_Tug = tugs[0].get();

    const auto full = cSaveGame::Get().Write(cSaveGame::MODE_FULL, world.get());
    const auto campaign = cSaveGame::Get().Write(cSaveGame::MODE_CAMPAIGN, nullptr);
    std::vector<std::string> seeds = {std::string(AsText(full->GetData())), std::string(AsText(campaign->GetData()))};
    tugs.clear();
    world.reset();
    EndGame();
    return seeds;
}

void Fuzz(std::string_view input)
{
    StartGame();
    tProductPtr<cBarge> world(new cBarge);
    try
    {
        // As a load does: the check that leaves the running game alone, then the reading.
        const cGameSection image(cSaveGame::MODE_FULL, AsBytes(input));
        cSaveGame::Get().Check(image, "input");
        cSaveGame::Get().Read(image, world.get(), "input");
    }
    catch (const std::exception&)
    {
        world.reset();
        EndGame();
        throw;
    }
    world.reset();
    EndGame();
}
