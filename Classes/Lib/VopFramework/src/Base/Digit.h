#pragma once

#include "Base/Exception.h"

#include <tuple>
#include <vector>

// 0 for n <= 0, else the smallest power of two not below n; 0 also when none fits.
long long roundupPow2(long long n);

// Calls f(digit, position) for each digit of n in base, most significant first. 0 gives one
// call f(0, 0); a negative n gives one call f(n, 0).
template <class F>
void foreachDigit(long long n, F&& f, int base = 10) {
  VOP_THROW_IF(base < 2);
  if (n <= 0) {
    f(n, 0);
    return;
  }
  // The largest power of base not above n: the value of the leading digit.
  long long e = 1;
  while (e <= n / base) e *= base;
  for (int position = 0; e > 0; e /= base, ++position) {
    f(n / e, position);
    n %= e;
  }
}

// Decimal digits of n; 1 for 0 and for any negative n.
int calcDigit(long long n);
std::vector<long long> digitSeq(long long n, int base = 10);
// (hours, minutes, seconds) of a count of seconds.
std::tuple<long long, long long, long long> digitSeqTime(long long seconds);
