// The object's files: read into the object buffer, and the held object written.
#pragma once

namespace kesto {

void retrieveObject();
void saveObject();

}  // namespace kesto
