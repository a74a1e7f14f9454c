/*
 * Archives the amount as one 64-bit integer; both methods must build the same key, index 0, to
 * round-trip.
 */
#include "model/career/MoneyEntry.h"

#include "foundation/Helper.h"

namespace kelvray {

void MoneyEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt64(Helper::toPersistKey(*this, 0), amount_);
}

void MoneyEntry::initWithCoder(const platform::KeyedUnarchiver& coder) {
  amount_ = coder.decodeInt64(Helper::toPersistKey(*this, 0));
}

}  // namespace kelvray
