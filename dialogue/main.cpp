/*
 * Runs the dialogue within the frame, whose result is the exit status.
 */
#include "dialogue.hpp"
#include "frame/run_framed.hpp"

int main()
{
    return frame::run_framed(dialogue::run_dialogue);
}
