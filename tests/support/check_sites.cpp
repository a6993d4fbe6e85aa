/*
 * Checks the location and name a failure printed against the text of the console sources on disk.
 * One entry point splits the message into file and line number, fetches that line, and searches it
 * for a raise of the kind, respelled in lower case; the other scans a whole file for a function's
 * definition. Both match plain text, so how a check or a definition is laid out on its line
 * matters.
 */
#include "support/check_sites.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

namespace testing_support {

namespace {

// "end_error" for "CONSOLE.FAILURES.END_ERROR": the kind as the sources
// name it.
std::string kind_in_the_sources(std::string_view printed_name)
{
    // Without a dot, rfind gives npos and npos + 1 wraps to 0, so "CONSTRAINT_ERROR" is kept
    // whole.
    std::string kind(printed_name.substr(printed_name.rfind('.') + 1));
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    return kind;
}

// What stands at a check of `kind`: a raise of it, or for a data error one
// of the calls that reject a literal (their definitions take an argument).
bool holds_a_check_of(const std::string& line, const std::string& kind)
{
    if (kind == "data_error")
        return line.find("reject()") != std::string::npos || line.find("rejected_here()") != std::string::npos;
    return line.find("raise<failure_kind::" + kind + ">()") != std::string::npos;
}

// Lines count from 1. A file that cannot be opened fails at the first getline and so gives
// nullopt, as a number past the end does.
std::optional<std::string> source_line(const std::string& file, unsigned long number)
{
    std::ifstream source(std::string(SORTED_LIST_SOURCE_DIR) + "/console/" + file);
    std::string line;
    for (unsigned long read = 0; read < number; ++read) {
        if (!std::getline(source, line))
            return std::nullopt;
    }
    return line;
}

} // namespace

testing::AssertionResult names_a_check_of(std::string_view message, std::string_view printed_name)
{
    static const std::regex location(R"(([a-z_]+\.cpp):([1-9][0-9]*))");
    std::match_results<std::string_view::const_iterator> parts;
    if (!std::regex_match(message.begin(), message.end(), parts, location))
        return testing::AssertionFailure() << "the message \"" << message << "\" is not a check's location";
    const std::optional<std::string> line = source_line(parts[1].str(), std::stoul(parts[2].str()));
    if (!line)
        return testing::AssertionFailure() << "\"" << message << "\" names no line of the console's sources";
    if (const std::string kind = kind_in_the_sources(printed_name); !holds_a_check_of(*line, kind))
        return testing::AssertionFailure()
            << "\"" << message << "\" names \"" << *line << "\", no check that raises " << kind;
    return testing::AssertionSuccess();
}

testing::AssertionResult defines(std::string_view file, std::string_view function)
{
    std::ifstream source(std::string(SORTED_LIST_SOURCE_DIR) + "/console/" + std::string(file));
    // The leading space keeps "put" from matching in "void output(".
    const std::string call = " " + std::string(function) + "(";
    for (std::string line; std::getline(source, line);) {
        if (!line.empty() && std::isspace(static_cast<unsigned char>(line[0])) == 0
            && line.find(call) != std::string::npos && !line.ends_with(";"))
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "console/" << file << " defines no function " << function;
}

} // namespace testing_support
