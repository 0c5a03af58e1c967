#include "COMMON/System/Collections/PointerArray.h"
#include "COMMON/System/LeakDetector.h"

namespace
{
/// Its storage is released only while the program exits.
CPointerArray Global;
} // namespace

int main()
{
    LeakDetectorInstall();
    LeakDetectorInstall();
    LeakDetectorFree(LeakDetectorAlloc(500, "Brief.cpp", 1));
    Global.SetSize(2);
    LeakDetectorAlloc(100, "src\\Foo.cpp", 42);
    LeakDetectorAlloc(7, "src/Bar.cpp", 9);
    return 3;
}
