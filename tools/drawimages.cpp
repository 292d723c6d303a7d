// Draws the program's fourteen images and writes them as PNG files into the
// directory given as the only argument.
#include <exception>
#include <iostream>
#include <string>

#include "tools/fontstrip.h"
#include "tools/icons.h"
#include "tools/pngfile.h"

namespace {

// Pairs an output file name with the function that draws its picture.
struct Entry {
    const char* file;
    art::Picture (*draw)();
};

// Both font strips share one layout and differ only in the glyph fill colour.
art::Picture mainFont() { return art::fontStrip(255, 255, 255); }
art::Picture highlightFont() { return art::fontStrip(255, 255, 97); }

// Drawn and written in this order; the first throw stops the run, so later files are not written.
const Entry entries[] = {
    {"icon.png", art::windowIcon},
    {"mainfont.png", mainFont},
    {"hlfont.png", highlightFont},
    {"save.png", art::saveIcon},
    {"load.png", art::loadIcon},
    {"arrow.png", art::arrowIcon},
    {"torque.png", art::torqueIcon},
    {"pier.png", art::pierIcon},
    {"ok.png", art::okIcon},
    {"cancel.png", art::cancelIcon},
    {"exit.png", art::exitIcon},
    {"info.png", art::infoIcon},
    {"forbidden.png", art::forbiddenIcon},
    {"help.png", art::helpIcon},
};

}

int main(int argc, char** argv)
{
    // Exit status is 2 for wrong usage, 1 when drawing or writing throws, and 0 otherwise.
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIRECTORY\n";
        return 2;
    }
    try {
        for (const Entry& entry : entries)
            art::writePng(std::string(argv[1]) + "/" + entry.file, entry.draw());
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
