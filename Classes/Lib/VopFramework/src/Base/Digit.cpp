/*
 * Number helpers in which foreachDigit does the splitting for both calcDigit and digitSeq.
 */
#include "Base/Digit.h"

#include <limits>

long long roundupPow2(long long n) {
  if (n <= 0) return 0;
  long long p = 1;
  while (p < n) {
    // Doubling would overflow here: for n above 2^62 the loop reaches p = 2^62 and answers 0.
    if (p > std::numeric_limits<long long>::max() / 2) return 0;
    p *= 2;
  }
  return p;
}

int calcDigit(long long n) {
  int count = 0;
  foreachDigit(n, [&](long long, int) { ++count; });
  return count;
}

std::vector<long long> digitSeq(long long n, int base) {
  std::vector<long long> digits;
  foreachDigit(n, [&](long long d, int) { digits.push_back(d); }, base);
  return digits;
}

std::tuple<long long, long long, long long> digitSeqTime(long long seconds) {
  const std::vector<long long> d = digitSeq(seconds, 60);
  // digitSeq gives at least one digit, so back() is valid. 3725 splits into 1, 2, 5; 360000 into
  // 1, 40, 0, 0, which is why the hours come from a division instead.
  const long long sec = d.back();
  const long long min = d.size() >= 2 ? d[d.size() - 2] : 0;
  return {seconds / 3600, min, sec};
}
