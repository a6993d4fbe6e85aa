// Memory for the fault program's bad accesses: a page that cannot be read,
// with a readable page directly behind it.
#pragma once

namespace testing_support {

volatile char* unreadable_page();

} // namespace testing_support
