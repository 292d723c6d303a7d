#ifndef STRAMIK_TESTS_APP_SUPPORT_H
#define STRAMIK_TESTS_APP_SUPPORT_H

#include <ostream>

#include <SDL/SDL.h>

#include "tests/support/glcontext.h"

namespace testing_gl {

inline bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A 0xRRGGBB colour.
inline Rgb rgb(int colour) { return {colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF}; }

}

// SDL events as SDL delivers them, for the GUI's input or SDL's own queue.
namespace testing_sdl {

// Moves the X pointer to the screen's bottom-right corner, out of every
// window at the origin, so that no window opened there gets crossing events
// from it (SDL turns those into mouse motion).
void parkPointer();

inline SDL_Event motion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    return event;
}

inline SDL_Event mouseButton(Uint8 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}

inline SDL_Event press(int x, int y) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y); }

inline SDL_Event release(int x, int y) { return mouseButton(SDL_MOUSEBUTTONUP, x, y); }

// A key event with its translated character, as SDL gives it with Unicode on.
inline SDL_Event key(Uint8 type, SDLKey sym, Uint16 unicode = 0, SDLMod mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.keysym.unicode = unicode;
    return event;
}

}

#endif
