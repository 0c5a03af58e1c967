#include "tests/COMMON/System/Support/SampleParameters.h"

#include <random>

cInfAnalyzer Testing::MakeShipDefinitions(int shipCount)
{
    std::minstd_rand random;
    const auto whole = [&](int limit) { return static_cast<int>(random() % limit); };
    const auto addNumbers = [&](cIAItem& item, int count) {
        for (int i = 0; i < count; ++i)
            item.AddValue(static_cast<float>(whole(64000) - 32000) / 64);
    };

    cInfAnalyzer analyzer;
    for (int i = 0; i < shipCount; ++i)
    {
        cIASection& ship = analyzer.GetRootSection().AddSection(CStringFormat("Ship%d", i));
        ship.AddItem("ClassID", whole(40));
        ship.AddItem("Model", CStringFormat("models/ships/hull%d.mdl", whole(500)));
        ship.AddItem("Role", whole(2) ? "Fighter" : "Carrier");
        ship.AddItem("HitPoints", whole(5000));
        addNumbers(ship.AddItem("MaxSpeed"), 1);
        addNumbers(ship.AddItem("Position"), 3);
        addNumbers(ship.AddItem("Rotation"), 4);
        for (const char* name : {"Weapon", "Drive"})
        {
            cIASection& pod = ship.AddSection(name);
            pod.AddItem("Type", CStringFormat("%s%d", name, whole(100)));
            addNumbers(pod.AddItem("Offset"), 3);
            addNumbers(pod.AddItem("Power"), 1);
        }
    }
    return analyzer;
}
