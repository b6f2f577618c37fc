#pragma once

#include <string>

#include <gtest/gtest.h>

namespace sorvel::test {

// Names a parameterised case after the `name` field of its parameter.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

}  // namespace sorvel::test
