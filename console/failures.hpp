// The one failure type of the program: a kind and a message of at most 200
// characters, held inside the exception object so that raising, copying and
// reporting a failure never takes storage from the heap.  Handlers catch a
// kind by its type (`catch (const data_error&)`) or every kind through the
// common base (`catch (const failure&)`).
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

enum class failure_kind {
    constraint_error,
    program_error,
    storage_error,
    end_error,
    data_error,
    device_error,
    status_error,
    mode_error,
    layout_error,
};

// The upper-case name under which the failure report shows a kind; the
// console kinds carry the qualifier of the module that declares them.
std::string_view printed_name(failure_kind kind) noexcept;

class failure {
public:
    static constexpr std::size_t max_message_length = 200;

    // A longer message is cut after its 200th character.
    failure(failure_kind kind, std::string_view message) noexcept;

    failure_kind kind() const noexcept { return kind_; }
    std::string_view message() const noexcept { return {text_, length_}; }

private:
    failure_kind kind_;
    unsigned char length_;
    char text_[max_message_length];
};

template <failure_kind K>
class failure_of : public failure {
public:
    explicit failure_of(std::string_view message) noexcept : failure(K, message) {}
};

using constraint_error = failure_of<failure_kind::constraint_error>;
using program_error = failure_of<failure_kind::program_error>;
using storage_error = failure_of<failure_kind::storage_error>;
using end_error = failure_of<failure_kind::end_error>;
using data_error = failure_of<failure_kind::data_error>;
using device_error = failure_of<failure_kind::device_error>;
using status_error = failure_of<failure_kind::status_error>;
using mode_error = failure_of<failure_kind::mode_error>;
using layout_error = failure_of<failure_kind::layout_error>;

// Where a check stands in the sources.  `current()` as a default argument
// gives the place of the call that left the argument out, so a check site
// stays one line: __builtin_FILE and __builtin_LINE, which g++ and clang
// evaluate at that call (clang 15's std::source_location does not, and
// libc++ 15 has none).
struct check_location {
    const char* file = "";
    unsigned line = 0;

    static constexpr check_location current(
        const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept
    {
        return {file, line};
    }
};

// A check's location as its failure's message, "file.cpp:123".
class location_text {
public:
    explicit location_text(check_location where) noexcept;
    operator std::string_view() const noexcept { return {text_, length_}; }

private:
    std::size_t length_;
    char text_[failure::max_message_length];
};

// Raises the failure of kind K with the caller's location as its message;
// out of line, so a check costs its caller a compare and a call.
template <failure_kind K>
[[noreturn, gnu::cold, gnu::noinline]] void raise(check_location where = check_location::current())
{
    throw failure_of<K>(location_text(where));
}

} // namespace console
