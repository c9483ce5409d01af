// Readable names for parameterised test cases: the case's own description
// turned into a test name, so listings and ctest show what each case checks.
#pragma once

#include <gtest/gtest.h>

#include <string>

// "equal single moves: the first wins" -> "EqualSingleMovesTheFirstWins". Only
// letters, digits and "_" between numbers ("3 + 15" -> "3_15") survive, as
// GoogleTest requires.
std::string TestNameFrom(const std::string& sentence);

// Name generator for INSTANTIATE_TEST_SUITE_P over cases with a `name` member.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestNameFrom(info.param.name);
    }
};
