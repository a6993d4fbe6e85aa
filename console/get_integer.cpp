#include "integer_input.hpp"

#include "byte_reader.hpp"
#include "failures.hpp"
#include "integer_literal.hpp"

namespace console {

namespace {

scan_outcome rejected_here(check_location where = check_location::current()) noexcept
{
    return {false, 0, 0, where};
}

// Every loaded character must have been used by the scan.
scan_outcome check_end_of_field(const lexeme& literal, const scan_outcome& outcome) noexcept
{
    if (outcome.valid && outcome.position < literal.stop)
        return rejected_here();
    return outcome;
}

// One literal read from the channel, with the check that refused it when it
// is not valid.  Inline in both forms of the get, which are each little more.
[[gnu::always_inline]] inline scan_outcome read_literal(text_channel& channel)
{
    check_read(&channel);
    lexeme literal;
    load_integer(channel, literal);
    return evaluate(literal);
}

} // namespace

scan_outcome evaluate(const lexeme& literal) noexcept
{
    // Consumed to its end but not evaluated: a value read from the part of a
    // literal that fits the buffer would be a wrong value.
    if (literal.overlong)
        return rejected_here();
    return check_end_of_field(literal, scan_integer(literal.loaded()));
}

integer_entry try_get(text_channel& channel)
{
    scan_outcome outcome = read_literal(channel);
    return {outcome.valid, outcome.value};
}

void get(text_channel& channel, std::int32_t& item)
{
    scan_outcome outcome = read_literal(channel);
    if (!outcome.valid)
        throw data_error(location_text(outcome.where));
    item = outcome.value;
}

} // namespace console
