#include "COMMON/GameEngine/ExcelExportReader.h"
#include "fuzz/Support/Fuzzer.h"

std::vector<std::string> MakeSeeds()
{
    return {"Title\r\n\r\nName\tCost \tReady\r\n\"Laser\"\t1.5e2\tno\r\n\r\nShield\r\n",
            "\n\nName\tCost\n\"two\nlines \"\"quoted\"\"\"\t-12\tsurplus\n"};
}

void Fuzz(std::string_view input)
{
    cExcelExportReader table;
    table.Parse(input);
    for (int row = 0; row < table.GetNumberOfRows(); ++row)
    {
        table.GetBool(row, 0);
        table.GetInt(row, "Cost");
        table.GetFloat(row, 1);
    }
}
