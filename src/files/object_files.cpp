/*
 * Moves the object between its file and the object buffer. Reading drops the held object first,
 * then checks the file, allocates a block, decodes into it and only then hands it over, so the
 * buffer is not given a half-filled block. Each failure on the way leaves no object held.
 */
#include "files/object_files.h"

#include "files/file_commands.h"
#include "files/object_format.h"
#include "input/message_box.h"
#include "objects/object_buffer.h"
#include "platform/heap.h"
#include "screen/free_memory.h"

namespace kesto {

namespace {

// Both kinds point at the same config field, so reading and writing share one file name.
const FileKind objectToRead{&ConfigRecord::objectFileName, "Object to read:", "*.OBJZ", ".OBJ"};
const FileKind objectToWrite{&ConfigRecord::objectFileName, "Object to write:", "*.OBJZ", ".OBJ"};

}  // namespace

void retrieveObject() {
    releaseObject();  // empty even when the prompt is left with Esc
    std::vector<uint8_t> bytes;
    if (!readNamedFile(objectToRead, bytes)) return;
    switch (checkObjectFile(bytes.data(), bytes.size())) {
        // A damaged file is reported like one that ends too early.
        case ObjectFileStatus::damaged: dosErrorDialog(dosReadPastEnd); return;
        case ObjectFileStatus::tooLarge: pressAnyKey("Out of memory"); return;
        case ObjectFileStatus::usable: break;
    }
    // A file of 300 bytes gets a block of 384.
    size_t length = objectBlockLength(bytes.size());
    uint8_t* block = heapAlloc(length);
    if (!block) {
        pressAnyKey("Out of memory");
        return;
    }
    decodeObject(bytes.data(), bytes.size(), block);
    holdObjectBlock(block);
    showFreeMemory();
}

void saveObject() {
    // Tested before the file is created, so having no object leaves the disk untouched.
    if (!objects.objectPresent) {
        pressAnyKey("Don't have an object");
        return;
    }
    DosFile file;
    if (!createNamedFile(objectToWrite, file)) return;
    std::vector<uint8_t> image = encodeObject(objects.objectBlock);
    writeAndClose(file, image.data(), image.size());
}

}  // namespace kesto
