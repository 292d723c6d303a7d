#ifndef STRAMIK_SCENE_FILESTORE_H
#define STRAMIK_SCENE_FILESTORE_H

#include <string>

// The save's half that puts a scene file's text on disk.
namespace filestore {

// The save's messages for a file that cannot be opened for writing, and for
// a document that cannot be written whole.
extern const char* const creatingWriterFailed;
extern const char* const endDocumentFailed;

// Stores text as the content of the file that filename leads to; the
// failure message, or null.
const char* storeText(const char* filename, const std::string& text);

}

#endif
