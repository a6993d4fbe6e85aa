#include "dialogue.hpp"
#include "frame/shutdown.hpp"

int main()
{
    return frame::run_framed(dialogue::run_dialogue);
}
