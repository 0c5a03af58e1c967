#pragma once

/// Joins lambdas into one visitor: `std::visit(tOverloaded{[](const A&) {...}, [](const auto&) {}}, value)`.
template <class... Cases> struct tOverloaded : Cases...
{
    using Cases::operator()...;
};

template <class... Cases> tOverloaded(Cases...) -> tOverloaded<Cases...>;
