#ifndef STRAMIK_APP_GRAPHRESDATA_H
#define STRAMIK_APP_GRAPHRESDATA_H

#include <cstddef>

struct SDL_Surface;

// The PNG files under resources/, compiled in byte for byte by the build.
namespace graphres {

extern const unsigned char icon_buffer[];
extern const std::size_t icon_buffer_size;
extern const unsigned char mf_buffer[];
extern const std::size_t mf_buffer_size;
extern const unsigned char hl_buffer[];
extern const std::size_t hl_buffer_size;
extern const unsigned char save_buffer[];
extern const std::size_t save_buffer_size;
extern const unsigned char load_buffer[];
extern const std::size_t load_buffer_size;
extern const unsigned char arrow_buffer[];
extern const std::size_t arrow_buffer_size;
extern const unsigned char torque_buffer[];
extern const std::size_t torque_buffer_size;
extern const unsigned char pier_buffer[];
extern const std::size_t pier_buffer_size;
extern const unsigned char ok_buffer[];
extern const std::size_t ok_buffer_size;
extern const unsigned char cancel_buffer[];
extern const std::size_t cancel_buffer_size;
extern const unsigned char exit_buffer[];
extern const std::size_t exit_buffer_size;
extern const unsigned char info_img[];
extern const std::size_t info_img_size;
extern const unsigned char forbidden_img[];
extern const std::size_t forbidden_img_size;
extern const unsigned char help_img[];
extern const std::size_t help_img_size;

// The glyphs of both image fonts, in the order of the strips' cells.
extern const char* const fontGlyphs;

// Decodes a PNG held in memory into a new surface that the caller owns.
// Throws std::runtime_error, with the decoder's message, when it cannot.
SDL_Surface* decodeSurface(const unsigned char* data, std::size_t size);

}

#endif
