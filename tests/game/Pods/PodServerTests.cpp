#include "game/Pods/PodServer.h"

#include <gtest/gtest.h>

namespace
{
TEST(PodServer, FindsEveryRowByItsNameInAnyCase)
{
    struct cCase
    {
        const char* m_Name;
        int m_ID;
        int m_Category;
    };
    const cCase cases[] = {
        {"drive pod", 0, PODCAT_POD},
        {"DRIVE POD REAL", 1, PODCAT_POD},
        {"Hull pod", 15, PODCAT_POD},
        {"Formation training", 36, PODCAT_EMPIRE},
        {"Barrel_attachment", 43, PODCAT_POD},
        {"Laser cannon", 51, PODCAT_WEAPON},
        {"Ion planetary gun", 57, PODCAT_PLANET},
        {"Launcher missile", 93, PODCAT_WEAPON},
        {"Satellite controller", 144, PODCAT_POD},
        {"Colonization pod", 155, PODCAT_EMPIRE},
        {"local_terraform", 154, PODCAT_EMPIRE},
        {"global_killoff_reducer", 142, PODCAT_PLANET},
        {"TARVO_VAREK_WEAPON_STUNCHANCE", 186, PODCAT_POD},
    };
    const cPodServer& server = cPodServer::Get();
    for (const cCase& c : cases)
    {
        const cPodServer::cPodDescription* found = server.FindDescription(c.m_Name);
        ASSERT_NE(found, nullptr) << c.m_Name;
        EXPECT_EQ(found->ID, c.m_ID) << c.m_Name;
        EXPECT_EQ(found->Category, c.m_Category) << c.m_Name;
    }
    EXPECT_EQ(server.FindDescription("hull POD"), server.FindDescription("Hull pod"));
}

TEST(PodServer, FindsNothingForNamesThatDifferInMoreThanCase)
{
    for (const char* name : {"", "Drive pod ", "Drivepod", "n.a.", "Laser  cannon"})
        EXPECT_EQ(cPodServer::Get().FindDescription(name), nullptr) << '"' << name << '"';
}

TEST(PodServer, HoldsTheFixedVocabularyInIdentifierOrder)
{
    const cPodServer& server = cPodServer::Get();
    ASSERT_EQ(server.GetCount(), cPodServer::POD_TYPE_COUNT);

    int perCategory[4] = {};
    // Every row is found by its own name, at its own place.
    for (int id = 0; id < server.GetCount(); ++id)
    {
        const cPodServer::cPodDescription& row = server.GetAt(id);
        EXPECT_EQ(row.ID, id);
        EXPECT_EQ(server.FindDescription(row.Name), &row) << row.Name;
        ++perCategory[row.Category];
    }
    EXPECT_EQ(perCategory[PODCAT_PLANET], 31);
    EXPECT_EQ(perCategory[PODCAT_EMPIRE], 54);
    EXPECT_EQ(perCategory[PODCAT_POD], 76);
    EXPECT_EQ(perCategory[PODCAT_WEAPON], 26);
}
} // namespace
