#include "COMMON/System/Logs.h"

int main()
{
    ErrorLog.SetFatal(false); // This counts only when the box asks.
    LogAssertion("broken");
}
