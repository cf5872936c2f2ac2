// The Leica GSI reader: every unit of angles and lengths in both word
// widths against the field data the file was written from, its skipped
// records and refusals, and Total Open Station's parser as an independent
// reader of the same files.
#include "files/field/FieldData.h"
#include "files/field/FieldReduction.h"
#include "tests/files/field/FieldGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tess;
using namespace tess::fieldtest;

namespace {

// EXPECT does not stop the test, so after a refusal the caller goes on with whatever data holds.
TFieldData Read(const std::string &text) {
    TFieldData data;
    TFileError error;
    EXPECT_TRUE(ReadGsi(text, data, error)) << error.Message();
    return data;
}

// Folds the difference into -180 to 180 degrees, so that angles on either side of zero compare as
// close: 359.9999 and 0.0001 give 359.9998, then -0.0002, and the result is 0.72".
double AngleDifferenceSec(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return std::fabs(d) * 3600.0;
}

} // namespace

TEST(GsiReader, EveryUnitReadsBackWhatWasWritten) {
    struct TCase {
        TGsiWidth Width;
        TGsiAngleUnit Angles;
        bool Feet;
        double AngleSec; // the unit's last digit, at most
        double LengthM;
    };
    // The tolerances lie just above half of the last digit written. Gon angles have five decimals,
    // and half a digit, 0.000005 gon, is 0.0162", hence 0.017; five decimals of a degree give
    // 0.018", hence 0.019. Lengths follow the same rule: GSI-8 metres end at the millimetre, half
    // of which is 0.0005, and half of 0.0001 ft is 0.00001524 m.
    const TCase cases[] = {
        {TGsiWidth::Gsi16, TGsiAngleUnit::Gon, false, 0.017, 0.000006},
        {TGsiWidth::Gsi16, TGsiAngleUnit::Degrees, false, 0.019, 0.000006},
        {TGsiWidth::Gsi16, TGsiAngleUnit::Dms, false, 0.051, 0.000006},
        {TGsiWidth::Gsi16, TGsiAngleUnit::Mil, false, 0.011, 0.000006},
        {TGsiWidth::Gsi16, TGsiAngleUnit::Gon, true, 0.017, 0.0000153},
        {TGsiWidth::Gsi8, TGsiAngleUnit::Gon, false, 0.017, 0.0005001},
        {TGsiWidth::Gsi8, TGsiAngleUnit::Dms, true, 0.051, 0.0000153},
    };
    TFieldData made = GenerateField(KnownLinkTraverse(), {});
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Width)) + "/" + std::to_string(static_cast<int>(c.Angles)) +
                     (c.Feet ? "/feet" : ""));
        // A copy for this case, so that clearing the points for GSI-8 does not take them from the
        // cases that follow.
        TFieldData source = made;
        if (c.Width == TGsiWidth::Gsi8)
            source.Points.clear(); // grid coordinates do not fit 8 digits
        const TFieldData read = Read(WriteGsi(source, c.Width, c.Angles, c.Feet));
        EXPECT_TRUE(read.Skipped.empty()) << read.Skipped.front().Line << ": " << read.Skipped.front().Reason;
        // The counts are asserted, not just expected, because the loops below index both sides
        // with one counter.
        ASSERT_EQ(read.Setups.size(), source.Setups.size());
        ASSERT_EQ(read.Points.size(), source.Points.size());
        for (std::size_t p = 0; p < source.Points.size(); ++p) {
            EXPECT_EQ(read.Points[p].Name, source.Points[p].Name);
            EXPECT_NEAR(read.Points[p].Northing, source.Points[p].Northing, c.LengthM);
            EXPECT_NEAR(read.Points[p].Easting, source.Points[p].Easting, c.LengthM);
            ASSERT_TRUE(read.Points[p].Elevation);
            EXPECT_NEAR(*read.Points[p].Elevation, *source.Points[p].Elevation, c.LengthM);
        }
        for (std::size_t s = 0; s < source.Setups.size(); ++s) {
            const TFieldSetup &want = source.Setups[s], &got = read.Setups[s];
            EXPECT_EQ(got.Station, want.Station);
            EXPECT_NEAR(*got.InstrumentHeight, *want.InstrumentHeight, c.LengthM);
            ASSERT_EQ(got.Observations.size(), want.Observations.size());
            for (std::size_t o = 0; o < want.Observations.size(); ++o) {
                const TFieldObservation &w = want.Observations[o], &g = got.Observations[o];
                EXPECT_EQ(g.Target, w.Target);
                EXPECT_LE(AngleDifferenceSec(*g.Horizontal, *w.Horizontal), c.AngleSec);
                EXPECT_LE(AngleDifferenceSec(*g.Zenith, *w.Zenith), c.AngleSec);
                // A distance may be missing, but then on both sides; this has to hold before
                // either one is dereferenced.
                ASSERT_EQ(g.SlopeDistance.has_value(), w.SlopeDistance.has_value());
                if (w.SlopeDistance) {
                    EXPECT_NEAR(*g.SlopeDistance, *w.SlopeDistance, c.LengthM);
                }
                EXPECT_NEAR(*g.TargetHeight, *w.TargetHeight, c.LengthM);
            }
        }
    }
}

TEST(GsiReader, RecordsItCannotUseAreSkippedWithLineAndReason) {
    const std::string station = "110001+00000102 88...0+00001550 \n";
    // Text is a std::string because the last case contains a NUL byte, at which a plain C string
    // would end.
    struct TCase {
        std::string Text;
        std::size_t Line;
        std::string Reason;
    };
    // A word has its unit digit in sixth place, its sign in seventh and then 8 or 16 digits, so it
    // is 15 or 23 characters long. In unit 4, 12360000 means 123 degrees 60 minutes, hence the
    // refusal. The word with control characters is exactly 15 long, so its length is not the
    // reason given. Its literal is split after \x7F because the digits that follow would otherwise
    // join the hex escape.
    const TCase cases[] = {
        {"110001+00000005 21...2+03725000 \n", 1, "an observation before any station"},
        {station + "110002+00000101 21...2+03725000 99...0+00000001 \n", 2, "unknown word index 99"},
        {station + "110002+00000101 21...2+0372X000 \n", 2, "unreadable value in word 21 \"21...2+0372X000\""},
        {station + "110002+00000101 31...2+00012345 \n", 2,
         "unreadable value in word 31 \"31...2+00012345\": unit 2 is not a length unit"},
        {station + "110002+00000101 21...0+00012345 \n", 2,
         "unreadable value in word 21 \"21...0+00012345\": unit 0 is not an angle unit"},
        {station + "110002+00000101 21...4+12360000 \n", 2,
         "unreadable value in word 21 \"21...4+12360000\": minutes or seconds of 60 or more"},
        {station + "110002+00000101 21...2+037250 \n", 2,
         "unreadable word \"21...2+037250\": not 15 or 23 characters long"},
        {station + "110002+00000101 21...2*03725000 \n", 2,
         "unreadable word \"21...2*03725000\": no sign at its seventh character"},
        {"88...0+00001550 \n", 1, "a station line without a point number (word 11)"},
        {station + "21...2+03725000 \n", 2, "an observation without a point number (word 11)"},
        {"110001+00000007 81...0+00001000 \n", 1, "coordinates with only one of easting (81) and northing (82)"},
        {"110001+00000007 41....+00000042 \n", 1, "no observation, station or coordinates in the line"},
        {station + "110002+000" + '\0' + "\x01\x7F" + "01 21...2+03725000 \n", 2,
         "unreadable word \"110002+000\\x00\\x01\\x7F01\": a character that is not printable ASCII"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        // The text is accepted although its record is unusable: the fault goes into Skipped and
        // does not make ReadGsi fail.
        const TFieldData data = Read(c.Text);
        ASSERT_EQ(data.Skipped.size(), 1u);
        EXPECT_EQ(data.Skipped[0].Line, c.Line);
        EXPECT_EQ(data.Skipped[0].Reason, c.Reason);
    }
    // An unknown word loses only itself: the observation stays.
    const TFieldData kept = Read(station + "110002+00000101 21...2+03725000 99...0+00000001 \n");
    ASSERT_EQ(kept.Setups.size(), 1u);
    ASSERT_EQ(kept.Setups[0].Observations.size(), 1u);
    // 03725000 in unit 2 is 37.25 gon, and 37.25 * 0.9 = 33.525 degrees.
    EXPECT_NEAR(*kept.Setups[0].Observations[0].Horizontal, 33.525, 1e-12);
}

TEST(GsiReader, RefusesTextThatIsNotGsiAndReadsNothingPastItsEnd) {
    // None of these texts holds a GSI word, so the whole text is refused instead of its lines
    // being listed as skipped.
    for (const std::string text : {"", "hello\n", "BM1\t\t\t\t1000\t2000\n"}) {
        TFieldData data;
        TFileError error;
        EXPECT_FALSE(ReadGsi(text, data, error)) << text;
        EXPECT_EQ(error.Kind, TFileErrorKind::Format);
    }
    // A word cut by the end of the text is a bad word, not a read beyond it.
    const std::string whole = "110001+00000102 88...0+00001550";
    TFieldData data;
    TFileError error;
    // The view ends inside whole, so the missing 550 still lies right behind it in memory. A
    // reader that ran past the end would find a complete word there and report nothing.
    ASSERT_TRUE(ReadGsi(std::string_view(whole).substr(0, whole.size() - 3), data, error));
    ASSERT_EQ(data.Skipped.size(), 1u);
    EXPECT_EQ(data.Skipped[0].Reason, "unreadable word \"88...0+00001\": not 15 or 23 characters long");
}

// The fuzzer's findings: read, reduced, and a traverse made of them is
// table text whose only control characters are its tabs and line breaks.
TEST(GsiReader, FuzzFindingsReadAndReduceCleanly) {
    const std::filesystem::path folder = std::filesystem::path(TESS_SOURCE_DIR) / "tests/files/field/fixtures";
    std::size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TFieldData data;
        TFileError error;
        // A refusal is a valid outcome here, so ReadGsi is called directly; the Read helper would
        // turn it into a failure.
        if (!ReadGsi(text, data, error))
            continue;
        ++files;
        const TReduction r = ReduceField(data, {});
        // Exactly one of the two texts is empty: a refusal comes without a table, and a table
        // without a refusal.
        EXPECT_EQ(r.Refusal.empty(), !r.TableText.empty());
        // char may be signed; without the cast, bytes from 0x80 up would be negative and be taken
        // for control characters.
        for (char c : r.TableText)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') << static_cast<int>(c);
    }
    // Keeps the test from passing with nothing checked, as it would if the folder were empty or
    // all its files were refused.
    EXPECT_GT(files, 0u);
}

// Total Open Station's parser turns each observation line into local
// coordinates (the station at 0,0,0, the circle's zero to the north, no
// curvature): the same figures from our reading of the same file.
TEST(GsiReader, AgreesWithTotalOpenStation) {
    const char *parser = "/usr/bin/totalopenstation-cli-parser";
    if (!std::filesystem::exists(parser))
        GTEST_SKIP() << "totalopenstation-cli-parser is not installed";
    TGeneratorSettings settings;
    TFieldData made = GenerateField(KnownLinkTraverse(), settings);
    // The parser's PT rows are paired with pointings by position below, so the file is written
    // without coordinate records.
    made.Points.clear();
    const auto folder = std::filesystem::temp_directory_path() / ("gsi-tops-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const TGsiWidth width : {TGsiWidth::Gsi16, TGsiWidth::Gsi8}) {
        const std::string gsi = WriteGsi(made, width);
        const auto in = folder / "field.gsi", out = folder / "field.csv";
        std::ofstream(in, std::ios::binary) << gsi;
        const std::string command = std::string(parser) + " -i " + in.string() + " -f leica_gsi -t csv -o " +
                                    out.string() + " --overwrite >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream csv(out);
        std::string line;
        std::getline(csv, line); // heading
        // These pointers lead into read, which must therefore stay unchanged for the rest of this
        // pass.
        std::vector<const TFieldObservation *> ours;
        const TFieldData read = Read(gsi);
        for (const TFieldSetup &s : read.Setups)
            for (const TFieldObservation &o : s.Observations)
                ours.push_back(&o);
        std::size_t row = 0;
        while (std::getline(csv, line)) {
            // pid,"type","point_name",x,y,z,...
            std::vector<std::string> f;
            // Splitting at commas leaves the quotes on text fields, hence the quoted PT below.
            // Point names must contain no comma, or the columns after them would shift.
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                f.push_back(field);
            ASSERT_GE(f.size(), 6u) << line;
            if (f[1] != "\"PT\"")
                continue;
            ASSERT_LT(row, ours.size());
            // The next PT row belongs to the next pointing in file order; the name check that
            // follows catches a shift between the two.
            const TFieldObservation &o = *ours[row++];
            EXPECT_EQ(f[2], "\"" + o.Target + "\"");
            const double rad = 3.14159265358979323846 / 180.0;
            // Slope distance times the sine of the zenith angle is the horizontal distance. Its
            // sine part is x and its cosine part y, as the circle's zero points north: 100 m level
            // at direction 90 gives x = 100, y = 0. The height expected below takes off the target
            // height but adds no instrument height.
            const double level = *o.SlopeDistance * std::sin(*o.Zenith * rad);
            EXPECT_NEAR(std::stod(f[3]), level * std::sin(*o.Horizontal * rad), 1e-6) << line;
            EXPECT_NEAR(std::stod(f[4]), level * std::cos(*o.Horizontal * rad), 1e-6) << line;
            EXPECT_NEAR(std::stod(f[5]), *o.SlopeDistance * std::cos(*o.Zenith * rad) - *o.TargetHeight, 1e-6)
                << line;
        }
        // Pointings without a distance are expected to give no PT row, so row must end at the
        // number that have one. This catches rows left out at the end, which the loop above would
        // not notice.
        std::size_t measured = 0;
        for (const TFieldObservation *o : ours)
            measured += o->SlopeDistance ? 1 : 0;
        EXPECT_EQ(row, measured);
    }
    std::filesystem::remove_all(folder);
}
