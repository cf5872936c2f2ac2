// Every reader given every beginning of a written file, in a buffer of
// exactly that size (AddressSanitizer sees any read past it): each is read
// or refused with a reason, and what is read names lines of that beginning
// only.
#include "files/field/FieldData.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace fieldsample;

struct TReaderCase {
    const char *Name;
    bool (*Read)(std::string_view, tess::TFieldData &, tess::TFileError &);
    std::string Text;
};

TEST(FieldReaders, EveryBeginningOfAFileIsReadWithinItsBytes) {
    const tess::TFieldData sample = SampleTraverse();
    const TReaderCase cases[] = {
        {"SDR33", tess::ReadSdr, WriteSdr(sample, {TAngle::Gon, TLength::Foot, true, 10})},
        {"RW5", tess::ReadRw5, WriteRw5(sample, {TAngle::PackedDms, TLength::UsSurveyFoot, 12.5})},
        {"LandXML", tess::ReadLandXmlSurvey, WriteLandXml(sample, {TAngle::PackedDms, TLength::Foot})},
    };
    for (const TReaderCase &c : cases) {
        std::size_t setupsRead = 0;
        for (std::size_t size = 0; size <= c.Text.size(); ++size) {
            const std::unique_ptr<char[]> bytes(new char[size > 0 ? size : 1]);
            std::copy(c.Text.begin(), c.Text.begin() + static_cast<std::ptrdiff_t>(size), bytes.get());
            tess::TFieldData data;
            tess::TFileError error;
            if (!c.Read(std::string_view(bytes.get(), size), data, error)) {
                EXPECT_FALSE(error.Reason.empty()) << c.Name << " cut at " << size;
                continue;
            }
            const std::size_t lines = LineCount(c.Text.substr(0, size));
            for (const tess::TFieldSkipped &skipped : data.Skipped)
                ASSERT_LE(skipped.Line, lines) << c.Name << " cut at " << size << ": " << skipped.Reason;
            for (const tess::TFieldSetup &setup : data.Setups)
                for (const tess::TFieldObservation &observation : setup.Observations)
                    ASSERT_LE(observation.Line, lines) << c.Name << " cut at " << size;
            setupsRead = std::max(setupsRead, data.Setups.size());
        }
        // The whole file was read in the end.
        EXPECT_EQ(setupsRead, sample.Setups.size()) << c.Name;
    }
}

} // namespace
