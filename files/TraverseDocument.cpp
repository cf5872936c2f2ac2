/*
 * Carries a traverse document between memory and disk through a TBlockFileReadWrite that lives for
 * one call. Open passes its reader to Take only after a complete read, so Take has no failure
 * path. Save copies the records the other way and changes the version, the file header and
 * Modified only once the write has succeeded.
 */
#include "files/TraverseDocument.h"

#include <utility>

namespace tess {

bool TTraverseDocument::Open(const std::string &path, std::vector<std::string> &rows, TFileError &error) {
    // Read in full before anything is touched, so that a file that cannot
    // be read leaves the document as it was.
    TBlockFileReadWrite file;
    if (!file.ReadTraverseFile(path)) {
        error = file.ReadError;
        return false;
    }
    Take(path, std::move(file), rows);
    return true;
}

void TTraverseDocument::Take(const std::string &path, TBlockFileReadWrite &&file,
                             std::vector<std::string> &rows) {
    FileName = path;
    FileAppHeader = file.GetFileAppHeader();
    InfoHeader = file.InfoHeader;
    UTMProjection = file.UTMProjection;
    DatumInfo = file.DatumInfo;
    FileVersion = file.FileVersion;
    rows = std::move(file.LineStrings);
    Modified = false;
}

bool TTraverseDocument::Save(const std::string &path, const std::vector<std::string> &rows,
                             TFileError &error) {
    TBlockFileReadWrite file(path);
    // The document's own AppHeader goes out, not FileAppHeader, so a file opened with an older
    // header is not saved with that header again.
    file.SetCurAppHeader(AppHeader);
    file.DatumInfo = DatumInfo;
    file.UTMProjection = UTMProjection;
    file.InfoHeader = InfoHeader;
    file.AssignLineStrings(rows);
    if (!file.WriteTraverseFile()) {
        error = file.SaveError;
        return false;
    }
    FileAppHeader = AppHeader;
    FileVersion = ProgramVersion;
    Modified = false;
    return true;
}

} // namespace tess
