// The byte stream of each printer type for one source. Each sends through printBytes,
// builds a band (or the whole image) in memory before sending it, and runs the stop
// poll where its printer allows; a stop ends the stream with the printer's closing bytes.
#pragma once
#include "print/print_source.h"

namespace kesto {

void columnEngineStream(const PrintSource& source, int resolution);  // IBM, Epson, Okidata
void cItohStream(const PrintSource& source, int resolution);
void microPrismStream(const PrintSource& source, int resolution);
void microPrismEnd();  // the closing bytes, also sent when a drawing print cannot start
void dmp400Stream(const PrintSource& source, int resolution);
void laserJetStream(const PrintSource& source);
void gemImageStream(const PrintSource& source);

}  // namespace kesto
