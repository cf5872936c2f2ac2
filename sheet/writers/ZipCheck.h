// A zip package read back whole before it replaces a file: every entry of
// the central directory has its local data, which inflates to the size and
// CRC-32 the directory gives. Used on what a library wrote without checking
// its own writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess::sheetio {

struct ZipPart {
    std::string name;
    std::string data; // inflated
};

// The parts of a zip package, or an empty list and `fault` saying what is
// wrong. Stored and deflated entries only; no ZIP64, no encryption.
std::vector<ZipPart> ReadZipPackage(const std::vector<std::uint8_t> &bytes, std::string &fault);

} // namespace tess::sheetio
