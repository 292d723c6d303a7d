/*
 * Declares the twelve icon builders; each draws a new fixed-size Picture on every call.
 */
#ifndef STRAMIK_TOOLS_ICONS_H
#define STRAMIK_TOOLS_ICONS_H

#include "tools/pngfile.h"

namespace art {

Picture windowIcon();
Picture saveIcon();
Picture loadIcon();
Picture arrowIcon();
Picture torqueIcon();
Picture pierIcon();
Picture okIcon();
Picture cancelIcon();
Picture exitIcon();
Picture infoIcon();
Picture forbiddenIcon();
Picture helpIcon();

}

#endif
