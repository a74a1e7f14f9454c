/*
 * Holds one process-wide, unowned link pointer; while it is null, queries go to a shared default
 * object.
 */
#include "model/world/CareerLink.h"

namespace kelvray {
namespace {
const CareerLink* installed = nullptr;
}  // namespace

const CareerLink& CareerLink::current() {
  static const CareerLink defaults;
  return installed ? *installed : defaults;
}

void CareerLink::install(const CareerLink* link) { installed = link; }

}  // namespace kelvray
