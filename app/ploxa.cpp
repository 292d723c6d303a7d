#include "app/ploxa.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <GL/gl.h>
#include <guichan/exception.hpp>
#include <guichan/image.hpp>

#include "app/graphres.h"
#include "app/widgets.h"

namespace globals {

gcn::Gui* gui = nullptr;
Painter* mPainter = nullptr;

}

namespace openglsdl {

SDL_Surface* screen = nullptr;
gcn::OpenGLGraphics* graphics = nullptr;
gcn::SDLInput* input = nullptr;
gcn::OpenGLSDLImageLoader* imageLoader = nullptr;
bool running = true;

namespace {

const int width = 900;
const int height = 650;

void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + SDL_GetError());
}

void openWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail("Cannot initialise SDL video");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Surface* icon = graphres::LoadIconA();
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
    screen = SDL_SetVideoMode(width, height, 32, SDL_HWSURFACE | SDL_OPENGL | SDL_HWACCEL);
    if (screen == nullptr)
        fail("Cannot open the window");
    SDL_WM_SetCaption("Stramik", "Stramik");
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
}

void createGui()
{
    imageLoader = new gcn::OpenGLSDLImageLoader();
    gcn::Image::setImageLoader(imageLoader);
    graphics = new gcn::OpenGLGraphics();
    graphics->setTargetPlane(width, height);
    input = new gcn::SDLInput();
    globals::gui = new gcn::Gui();
    globals::gui->setGraphics(graphics);
    globals::gui->setInput(input);
}

bool isCtrlF(const SDL_keysym& key)
{
    return key.sym == SDLK_f && (key.mod & KMOD_CTRL) != 0;
}

void handle(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN) {
        if (event.key.keysym.sym == SDLK_ESCAPE)
            running = false;
        if (isCtrlF(event.key.keysym))
            SDL_WM_ToggleFullScreen(screen);
    } else if (event.type == SDL_QUIT) {
        running = false;
    }
    input->pushInput(event);
}

}

void init()
{
    openWindow();
    createGui();
    globals::mPainter = new Painter();
}

void run()
{
    while (running)
        frame();
}

void frame()
{
    if (globals::mPainter->wantsQuit() != 0)
        running = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    globals::mPainter->draw();
    globals::gui->logic();
    globals::gui->draw();
    SDL_GL_SwapBuffers();
}

void halt()
{
    delete globals::mPainter;
    delete globals::gui;
    delete imageLoader;
    delete input;
    delete graphics;
    SDL_Quit();
}

}

namespace {

// A closed standard descriptor would be taken by the next file or connection
// opened, the display's among them, and every write to that stream would go
// there. Each closed one gets /dev/null: open takes the lowest free
// descriptor, which is this one, since those below it are open by now.
void openClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) == -1)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

// The line for the exception being handled.
void reportException()
{
    try {
        throw;
    } catch (const gcn::Exception& e) {
        std::cerr << "Guichan exception: " << e.getMessage() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "Std exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unknown exception" << std::endl;
    }
}

}

int SDL_main(int, char*[])
{
    openClosedStandardStreams();
    // A write past the file size limit then fails with an error that the
    // scene file reports, and a line written into a pipe that nobody reads
    // any more is lost, instead of either ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        openglsdl::init();
        widgets::init();
        openglsdl::run();
        widgets::halt();
        openglsdl::halt();
        return 0;
    } catch (...) {
        // SDL's text-terminal video driver gives the terminal its modes back
        // only when SDL shuts down; that comes first, so that the line shows
        // on the terminal's own screen.
        SDL_Quit();
        reportException();
    }
    return 1;
}
