#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// Names the cases of a table-driven test after their descriptions, so that a failure reads
// "Cases/BackButtonTest.PressesTheTopmostShownBackButton/TheScreenOnTopWins" instead of
// ".../Case5". Letters and digits are kept, each word starts with a capital, the rest is
// dropped: GoogleTest accepts nothing else, and refuses two cases that come out the same.
inline std::string CaseName(std::string_view description) {
  std::string name;
  bool wordStart = true;
  for (char c : description) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      name += wordStart ? static_cast<char>(std::toupper(u)) : c;
      wordStart = false;
    } else if (c != '\'') {
      wordStart = true;
    }
  }
  return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases that describe themselves in `what`.
struct NameFromWhat {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.what);
  }
};
