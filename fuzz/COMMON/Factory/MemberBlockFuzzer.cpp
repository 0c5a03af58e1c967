#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"

using namespace Sample;

// An input is a run of records: a class identifier of one byte, then a member block.

std::vector<std::string> MakeSeeds()
{
    RegisterClasses();
    cMemberNames names;
    const auto tug = Launch<cTug>();
    const auto barge = Launch<cBarge>();
    tug->Fill();
    tug->m_Towed = {barge.get(), nullptr};
    barge->m_Tug = tug.get();

    const auto record = [&](const cProduct& product) {
        return static_cast<char>(product.GetClassID()) + std::string(AsText(names.Save(product)));
    };
    const std::string tugRecord = record(*tug);
    return {tugRecord, tugRecord + record(*barge) + record(*Launch<cBuoy>())};
}

void Fuzz(std::string_view input)
{
    WarningLog.SetEnabled(false);
    cProductHolder::Destroy();
    RegisterClasses();
    cProductHolder::Get().CreateIDIndex();
    cMemberNames names;
    names.Save(cTug());

    std::vector<tProductPtr<>> products;
    for (cByteReader reader(input, "input"); !reader.IsAtEnd();)
        products.push_back(cFactory::Get().ReviveProducts(reader.Read<uint8_t>(), "", reader));

    for (const tProductPtr<>& product : products)
    {
        product->ResolvePointerMembers();
        product->ComputeChecksum();
        product->DumpMembers();
        names.Save(*product);
    }
}
