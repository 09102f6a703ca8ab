#pragma once
// Element access with a range test, used wherever an index comes from data.
// An index out of range is a fault of the data or the program that must not
// go unnoticed yet must not crash the step in progress: the access reports
// "err V[index] ( count , element size )" to the logs, asks the program to
// close in order, and yields the first element. An empty sequence has no
// element to yield and throws std::out_of_range. ListAt on a list reports
// "err L[…]" and yields a shared dummy element instead.

#include <cstddef>
#include <iterator>
#include <list>
#include <stdexcept>
#include <vector>

namespace data {

// Logs the failed access and requests the close.
void ReportBadIndex(char kind, long long index, size_t count, size_t elementSize);

template <class C>
auto& At(C& sequence, long long index) {
  const size_t count = std::size(sequence);
  if (index >= 0 && static_cast<unsigned long long>(index) < count) return sequence[static_cast<size_t>(index)];
  ReportBadIndex('V', index, count, sizeof(sequence[0]));
  if (count == 0) throw std::out_of_range("invalid vector<T> subscript");
  return sequence[0];
}

// The dummy element ListAt yields for an out-of-range index: one per element
// type, value-initialised on first use.
template <class T>
T& ListDummy() {
  static T dummy{};
  return dummy;
}

template <class T, class A>
T& ListAt(std::list<T, A>& list, long long index) {
  const size_t count = list.size();
  if (index >= 0 && static_cast<unsigned long long>(index) < count) {
    return *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
  }
  ReportBadIndex('L', index, count, sizeof(T));
  return ListDummy<T>();
}

}  // namespace data
