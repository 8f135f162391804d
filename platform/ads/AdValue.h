#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What a shown ad earned: an amount in millionths of the currency unit and the currency's
// ISO 4217 code ("USD", "EUR").
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

}  // namespace platform
