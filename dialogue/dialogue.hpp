// The conversation with the person at the terminal: the banner, seven
// integers read one at a time into the sorted list, the whole list shown
// after each, and the closing text, whose line is left for the shutdown to
// end.  An entry that is not an integer is answered with an error line and
// asked for again; every other failure passes to the caller.
#pragma once

namespace dialogue {

void run_dialogue();

} // namespace dialogue
