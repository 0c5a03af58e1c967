#pragma once

#include <stdexcept>

/// In a test, what an ErrorLog line throws where a program would end. It carries the line:
///
///     EXPECT_THROW(LoadShip("missing"), cFatalError);
class cFatalError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
