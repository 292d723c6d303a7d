#include "app/ploxa.h"

// SDL 1.2 brings no main wrapper on this platform: hand over to SDL_main.
int main(int argc, char* argv[])
{
    return SDL_main(argc, argv);
}
