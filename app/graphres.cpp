/*
 * Turns PNG bytes compiled into the program into the objects the interface draws with.
 * decodeSurface wraps the bytes in an SDL memory stream and decodes them with SDL_image.
 * decodeImage hands the surface's pixels to a new OpenGL image and then frees the surface.
 * decodeFont builds an image font over such an image, using fontGlyphs. Each public getter decodes
 * anew on every call, so repeated calls give separate objects.
 */
#include "app/graphres.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <SDL/SDL_image.h>

#include "app/graphresdata.h"

namespace graphres {

const char* const fontGlyphs =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-+/():;%&`'*#=[]\"";

SDL_Surface* decodeSurface(const unsigned char* data, std::size_t size)
{
    // The stream reads the bytes where they lie, without a copy; the cast only meets the signature
    // of SDL_RWFromMem.
    SDL_RWops* stream = SDL_RWFromMem(const_cast<unsigned char*>(data), static_cast<int>(size));
    // The 0 leaves the stream open, so the next line frees it whether decoding worked or not.
    SDL_Surface* surface = IMG_Load_RW(stream, 0);
    SDL_FreeRW(stream);
    if (surface == nullptr)
        throw std::runtime_error(std::string("Cannot decode a compiled-in image: ") + IMG_GetError());
    return surface;
}

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// The image takes the surface's memory as 32-bit RGBA pixels.
gcn::OpenGLImage* decodeImage(const unsigned char* data, std::size_t size, bool displayFormat)
{
    // The deleter also frees the surface when the image's constructor throws.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(decodeSurface(data, size));
    auto* image = new gcn::OpenGLImage(static_cast<const unsigned int*>(surface->pixels), surface->w,
                                       surface->h, displayFormat);
    surface.reset();
    return image;
}

gcn::OpenGLImage* decodeIcon(const unsigned char* data, std::size_t size)
{
    // Icons pass true for the image's display-format flag, while font strips pass false.
    return decodeImage(data, size, true);
}

// The font reads the strip's pixels, then owns the image.
gcn::ImageFont* decodeFont(const unsigned char* data, std::size_t size)
{
    // The smart pointer holds the strip until the font exists, so a throwing font constructor does
    // not leak it.
    std::unique_ptr<gcn::OpenGLImage> strip(decodeImage(data, size, false));
    auto* font = new gcn::ImageFont(strip.get(), fontGlyphs);
    strip.release();
    return font;
}

}

SDL_Surface* LoadIconA() { return decodeSurface(icon_buffer, icon_buffer_size); }

gcn::ImageFont* GetMainFont() { return decodeFont(mf_buffer, mf_buffer_size); }
gcn::ImageFont* GetHLFont() { return decodeFont(hl_buffer, hl_buffer_size); }

gcn::OpenGLImage* GetSaveImage() { return decodeIcon(save_buffer, save_buffer_size); }
gcn::OpenGLImage* GetLoadImage() { return decodeIcon(load_buffer, load_buffer_size); }
gcn::OpenGLImage* GetArrowImage() { return decodeIcon(arrow_buffer, arrow_buffer_size); }
gcn::OpenGLImage* GetTorqueImage() { return decodeIcon(torque_buffer, torque_buffer_size); }
gcn::OpenGLImage* GetPierImage() { return decodeIcon(pier_buffer, pier_buffer_size); }
gcn::OpenGLImage* GetOKImage() { return decodeIcon(ok_buffer, ok_buffer_size); }
gcn::OpenGLImage* GetCancelImage() { return decodeIcon(cancel_buffer, cancel_buffer_size); }
gcn::OpenGLImage* GetExitImage() { return decodeIcon(exit_buffer, exit_buffer_size); }
gcn::OpenGLImage* GetInfoImage() { return decodeIcon(info_img, info_img_size); }
gcn::OpenGLImage* GetForbiddenImage() { return decodeIcon(forbidden_img, forbidden_img_size); }
gcn::OpenGLImage* GetHelpImage() { return decodeIcon(help_img, help_img_size); }

}
