// Every test program puts its temporary files (testing::TempDir()) in a
// folder of its own build tree, so two trees running the same test at once
// never write the same file. Set before main, inherited by the programs a
// test starts; a TEST_TMPDIR given from outside is kept.
#include <cstdlib>

namespace {
const bool kTempDirSet = [] { return setenv("TEST_TMPDIR", TESS_TEST_TMPDIR, 0) == 0; }();
} // namespace
