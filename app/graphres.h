#ifndef STRAMIK_APP_GRAPHRES_H
#define STRAMIK_APP_GRAPHRES_H

#include <SDL/SDL.h>

#include <guichan/imagefont.hpp>
#include <guichan/opengl/openglimage.hpp>

// The program's images, decoded at every call from PNG data compiled into it.
// Each getter returns a new object that the caller owns. All but LoadIconA
// make an OpenGL texture, so they need a current OpenGL context.
namespace graphres {

SDL_Surface* LoadIconA();

gcn::ImageFont* GetMainFont();
gcn::ImageFont* GetHLFont();

gcn::OpenGLImage* GetSaveImage();
gcn::OpenGLImage* GetLoadImage();
gcn::OpenGLImage* GetArrowImage();
gcn::OpenGLImage* GetTorqueImage();
gcn::OpenGLImage* GetPierImage();
gcn::OpenGLImage* GetOKImage();
gcn::OpenGLImage* GetCancelImage();
gcn::OpenGLImage* GetExitImage();
gcn::OpenGLImage* GetInfoImage();
gcn::OpenGLImage* GetForbiddenImage();
gcn::OpenGLImage* GetHelpImage();

}

#endif
