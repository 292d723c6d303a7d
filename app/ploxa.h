#ifndef STRAMIK_APP_PLOXA_H
#define STRAMIK_APP_PLOXA_H

#include <SDL/SDL.h>

#include <guichan/gui.hpp>
#include <guichan/opengl/openglgraphics.hpp>
#include <guichan/opengl/openglsdlimageloader.hpp>
#include <guichan/sdl/sdlinput.hpp>

#include "scene/painter.h"

// The program's entry: sets up the window and the panel, runs the main loop
// and tears everything down; 0 after a normal end, 1 after an exception,
// which it reports in one line on stderr once SDL is shut down. A standard
// stream that is closed at the start gets /dev/null; SIGXFSZ and SIGPIPE are
// ignored from the start. The arguments are ignored.
extern "C" int SDL_main(int argc, char* argv[]);

namespace globals {

extern gcn::Gui* gui;
extern Painter* mPainter;

}

// The window, its OpenGL context, the GUI's back ends and the main loop.
namespace openglsdl {

extern SDL_Surface* screen;
extern gcn::OpenGLGraphics* graphics;
extern gcn::SDLInput* input;
extern gcn::OpenGLSDLImageLoader* imageLoader;
extern bool running;

// Opens the 900 by 650 OpenGL window and creates the GUI root and the
// painter. Throws std::runtime_error when SDL video or the window fails.
void init();
// Runs frames while running is true.
void run();
// One frame: quit poll, events, scene, GUI logic and drawing, buffer swap.
void frame();
// Deletes what init created and shuts SDL down.
void halt();

}

#endif
