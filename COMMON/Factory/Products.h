#pragma once

#include "COMMON/Factory/ProductHolder.h"

#include <iterator>

// Finding and walking live products by their C++ class, which always takes in its subclasses.

/// Lets a range-for drive one of the holder's iterators.
template <class T, class Iterator> class tProductWalk
{
    static_assert(std::is_same_v<typename T::cKindOwner, std::remove_const_t<T>>, "The class lacks DECLARE_PRODUCT");

public:
    explicit tProductWalk(Iterator iterator) : m_Iterator(std::move(iterator)) {}

    tProductWalk begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }

    T& operator*() const { return static_cast<T&>(*m_Iterator.Current()); }
    void operator++() { m_Iterator.Next(); }
    bool operator==(std::default_sentinel_t) const { return !m_Iterator.Current(); }

    /// Null if there is none.
    T* First() const { return static_cast<T*>(m_Iterator.Current()); }

    /// For a loop that must not see products come and go.
    std::vector<T*> Collect() const
    {
        std::vector<T*> products;
        for (T& product : *this)
            products.push_back(&product);
        return products;
    }

private:
    mutable Iterator m_Iterator;
};

/// `for (cShip& ship : AllProducts<cShip>())`. The loop may make and destroy products.
template <class T> tProductWalk<T, cProductHolder::iterator> AllProducts()
{
    return tProductWalk<T, cProductHolder::iterator>(cProductHolder::iterator::Begin(T::StaticClassID()));
}

/// Those with that string key, in any case.
template <class T> tProductWalk<T, cProductHolder::NameIterator> ProductsNamed(const CString& key)
{
    return tProductWalk<T, cProductHolder::NameIterator>(cProductHolder::NameIterator::Begin(T::StaticClassID(), key));
}

/// Null if there is none, or if it is of another class.
template <class T> T* FindProductByID(int id)
{
    return KindCast<T>(cProductHolder::Get().Search(id));
}
