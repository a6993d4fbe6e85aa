#include "failures.hpp"
#include "input.hpp"
#include "integer_input.hpp"

namespace console {

namespace {

// Every loaded character must have been used by the scan.
void check_end_of_field(const lexeme& literal, std::size_t position)
{
    if (position < literal.stop)
        raise<failure_kind::data_error>();
}

} // namespace

void get(text_channel& channel, std::int32_t& item)
{
    check_read(&channel);
    lexeme literal;
    load_integer(channel, literal);
    // Consumed to its end but not evaluated: a value read from the part of a
    // literal that fits the buffer would be a wrong value.
    if (literal.overlong)
        raise<failure_kind::data_error>();
    scan_outcome outcome = scan_integer(literal.loaded());
    if (!outcome.valid)
        throw data_error(location_text(outcome.where));
    check_end_of_field(literal, outcome.position);
    item = outcome.value;
}

void get(std::int32_t& item)
{
    get(check_read(current_input), item);
}

} // namespace console
