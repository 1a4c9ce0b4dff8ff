#pragma once
// Table-driven cases that carry their own name: a generator that names each test after its case, and
// the one shape of a damaged-input case that several readers' tests share.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

// Test names from the cases' `name` field.
struct ByName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

// Text a reader must refuse, with a word its error has to contain.
struct CorruptText {
    const char* name;
    std::string text;
    const char* errorMentions;
};

inline void PrintTo(const CorruptText& row, std::ostream* out) {
    *out << row.name;
}

} // namespace testsupport
