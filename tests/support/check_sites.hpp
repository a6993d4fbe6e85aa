// The place that a check's failure names, looked up in the sources the
// program was built from: the message "file.cpp:123" of a failure of the
// console layer must name a line of console/file.cpp that holds a check of
// that kind.  A location taken in the wrong place (the line of a default
// argument, a header of the failure type) names some other line and fails.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

namespace testing_support {

// Whether `message` is the location of a check that raises the failure
// named `printed_name` ("CONSOLE.FAILURES.END_ERROR", "CONSTRAINT_ERROR").
testing::AssertionResult names_a_check_of(std::string_view message, std::string_view printed_name);

// Whether console/`file` defines a function named `function`: a line that
// starts with its type and holds "function(" but ends with no ";".
testing::AssertionResult defines(std::string_view file, std::string_view function);

} // namespace testing_support
