// Byte files: created empty when missing, zeros past the end, file numbers, seeking, the file
// length, and deleting with and without wildcards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// Runs the byte-file calls of the machine behind pc() against real files in the directory that a
// TestDesk provides. A test opens files under numbers from 1 to 255, then checks the bytes
// returned or the error number that error_of takes from a refused call. The position belongs to
// the open file: it counts from 1, moves with the reads and with seekfile, and filelength leaves
// it alone. t.exists and t.read look at the host side, to see what a call left behind.
TEST(ByteFiles, AMissingFileIsCreatedEmptyAndReadsAsZeros) {
  TestDesk t;
  // Writing keep.txt makes the fonts directory exist, so that the open below lacks only the file.
  t.write("fonts\\keep.txt", "");
  pc().openbinary("fonts\\new.fnt", 1);
  EXPECT_TRUE(t.exists("fonts\\new.fnt"));
  EXPECT_EQ(pc().filelength(1), 0);
  EXPECT_EQ(pc().readbytes(1, 6), Bytes(6, '\0'));
  EXPECT_EQ(pc().readword(1), 0);
  pc().closefile(1);
  EXPECT_EQ(t.read("fonts\\new.fnt"), "") << "reading wrote nothing";
  // Only the last part of a name is created. A missing directory is error 76, and it is not made
  // on the way.
  EXPECT_EQ(error_of([] { pc().openbinary("nodir\\x.fnt", 1); }), 76);
  EXPECT_FALSE(t.exists("nodir"));
}

TEST(ByteFiles, ReadsGoForwardAndPastTheEndGiveZeros) {
  TestDesk t;
  t.write("b.bin", Bytes("\x34\x12\xFF\xFF\x01\x02\x03\x04", 8));
  pc().openbinary("b.bin", 1);
  EXPECT_EQ(pc().readword(1), 0x1234) << "low byte first";
  EXPECT_EQ(pc().readword(1), -1) << "signed";
  EXPECT_EQ(pc().readbytes(1, 2), "\x01\x02");
  // The explicit length keeps the zeros in the expected value; built from the literal alone, the
  // string would end at the first one.
  EXPECT_EQ(pc().readbytes(1, 6), Bytes("\x03\x04\0\0\0\0", 6)) << "two bytes left, then four zeros";
  EXPECT_EQ(pc().readbytes(1, 0), "");

  pc().seekfile(1, 1);
  EXPECT_EQ(pc().readword(1), 0x1234) << "position 1 is the first byte";
  EXPECT_EQ(pc().filelength(1), 8);
  // The word took bytes 1 and 2, so the next read gives the third byte.
  EXPECT_EQ(pc().readbytes(1, 1), "\xFF") << "filelength left the position alone";
  pc().seekfile(1, 8);
  EXPECT_EQ(pc().readbytes(1, 2), Bytes("\x04\0", 2));
  // A position far beyond the 8 bytes is no error; only positions below 1 are refused.
  pc().seekfile(1, 1000);
  EXPECT_EQ(pc().readword(1), 0) << "beyond the end: zeros";
  EXPECT_EQ(error_of([] { pc().seekfile(1, 0); }), 63);
  EXPECT_EQ(error_of([] { pc().seekfile(1, -5); }), 63);
  EXPECT_EQ(error_of([] { pc().readbytes(1, -1); }), 5);

  // A jump and a read in one call: the same bytes, the same errors in the same order.
  uint8_t b[3] = {9, 9, 9};
  // The 9s put in b beforehand would show if the zero past the end were not written. Position 7
  // has two bytes left, so the third one is that zero.
  pc().readbytes_at(1, 7, 3, b);
  EXPECT_EQ(Bytes(reinterpret_cast<char*>(b), 3), Bytes("\x03\x04\0", 3));
  // Three bytes from position 7 lead to 10, past the end; a position still at 7 would give 03
  // here.
  EXPECT_EQ(pc().readbytes(1, 1), Bytes(1, '\0')) << "the position is behind what was read";
  // The first and the third call are wrong in two ways, so the error shows the order of the
  // checks: file number (52), position (63), count (5).
  EXPECT_EQ(error_of([&b] { pc().readbytes_at(1, 0, -1, b); }), 63) << "the position is checked first";
  EXPECT_EQ(error_of([&b] { pc().readbytes_at(1, 2, -1, b); }), 5);
  EXPECT_EQ(error_of([&b] { pc().readbytes_at(2, 0, 1, b); }), 52);
}

// A file of several blocks, read in pieces that cross block ends, backwards after a seek, and
// across its end, gives exactly its bytes and then zeros.
TEST(ByteFiles, ReadsAcrossBlocksGiveTheFileAsItIs) {
  TestDesk t;
  Bytes content;
  // The i / 256 term makes each run of 256 bytes differ from the one before it: byte 0 is 0, byte
  // 256 is 1, byte 4096 is 16. Without it a read from the wrong block would return the right
  // bytes.
  for (int i = 0; i < 10000; ++i) content += char((i * 7 + i / 256) & 0xFF);
  t.write("big.bin", content);
  pc().openbinary("big.bin", 1);
  EXPECT_EQ(pc().filelength(1), 10000);
  // Positions count from 1, offsets from 0. Whatever lies past the end keeps its zero: 20 bytes
  // from 9990 are the last 11 of the file and nine zeros.
  auto expected = [&](int32_t position, int32_t count) {
    Bytes out(size_t(count), '\0');
    for (int32_t i = 0; i < count; ++i)
      if (position - 1 + i < int32_t(content.size())) out[size_t(i)] = content[size_t(position - 1 + i)];
    return out;
  };
  // The file stays open throughout, so the order counts: a jump back, as from 8000 to 2, would
  // show bytes left over from the read before.
  const std::pair<int32_t, int32_t> reads[] = {
      {1, 10},    {4090, 20},  {4097, 1},  {8000, 300},  {2, 8191},  {100, 4096},
      {9990, 20}, {9999, 1},   {10001, 5}, {4000, 4200}, {1, 10000}, {20000, 3},
  };
  for (const auto& [position, count] : reads) {
    pc().seekfile(1, position);
    EXPECT_EQ(pc().readbytes(1, count), expected(position, count)) << position << ", " << count;
  }
  pc().seekfile(1, 4095);
  EXPECT_EQ(pc().readword(1), int16_t(uint8_t(content[4094]) | uint8_t(content[4095]) << 8)) << "a word across a block end";
}

TEST(ByteFiles, FileNumbers) {
  TestDesk t;
  EXPECT_EQ(pc().freefile(), 1);
  pc().openbinary("a.bin", 1);
  pc().openbinary("b.bin", 2);
  EXPECT_EQ(pc().freefile(), 3);
  pc().closefile(1);
  // The lowest unused number is given, so 1 comes back although 2 is still open.
  EXPECT_EQ(pc().freefile(), 1);
  EXPECT_EQ(error_of([] { pc().openbinary("c.bin", 2); }), 55);
  EXPECT_FALSE(t.exists("c.bin")) << "a refused open creates nothing";
  t.write("t.txt", "x\r\n");
  EXPECT_EQ(error_of([] { pc().opentext("t.txt", 2); }), 55) << "text and byte files share the numbers";

  // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
  // and the list needs a single one. Number 1 is closed at this point.
  for (auto read : {+[] { pc().readbytes(1, 1); }, +[] { pc().readword(1); }, +[] { pc().filelength(1); },
                    +[] { pc().seekfile(1, 1); }})
    EXPECT_EQ(error_of(read), 52);
  // Closing a number that is not open is silently accepted, unlike the four calls above.
  EXPECT_NO_THROW(pc().closefile(1));
  EXPECT_EQ(error_of([] { pc().openbinary("a.bin", 0); }), 52);
  EXPECT_EQ(error_of([] { pc().openbinary("a.bin", 256); }), 52);

  // Number 2 is still open and is skipped. The others all open a.bin, so one file may be open
  // under many numbers at once.
  for (int n = 1; n <= kMaxFileNumber; ++n)
    if (!pc().files().find(n)) pc().openbinary("a.bin", n);
  EXPECT_EQ(error_of([] { pc().freefile(); }), 67) << "all 255 numbers in use";
  // Despite its name the call closes byte files too: byte files held all the numbers, and
  // afterwards 1 is free.
  pc().closealltext();
  EXPECT_EQ(pc().freefile(), 1);
}

TEST(ByteFiles, DeleteWithAndWithoutWildcards) {
  TestDesk t;
  for (const char* name : {"fonts\\a.fnt", "fonts\\b.fnt", "fonts\\ab.fnt", "fonts\\a.txt", "fonts\\sub\\c.fnt",
                           "other\\d.fnt"})
    t.write(name, "x");
  pc().deletefile("fonts\\?.fnt");
  EXPECT_FALSE(t.exists("fonts\\a.fnt"));
  EXPECT_FALSE(t.exists("fonts\\b.fnt"));
  EXPECT_TRUE(t.exists("fonts\\ab.fnt")) << "? is one character";
  pc().deletefile("FONTS\\*.FNT");
  EXPECT_FALSE(t.exists("fonts\\ab.fnt"));
  EXPECT_TRUE(t.exists("fonts\\a.txt"));
  EXPECT_TRUE(t.exists("fonts\\sub\\c.fnt")) << "one directory only";
  EXPECT_TRUE(t.exists("other\\d.fnt"));
  EXPECT_TRUE(t.exists("fonts\\sub")) << "directories are not deleted";

  EXPECT_EQ(error_of([] { pc().deletefile("fonts\\*.fnt"); }), 53) << "nothing matches any more";
  EXPECT_EQ(error_of([] { pc().deletefile("missing.fnt"); }), 53);
  EXPECT_EQ(error_of([] { pc().deletefile("fonts\\sub"); }), 53) << "a directory is no file";
  EXPECT_EQ(error_of([] { pc().deletefile("nodir\\x"); }), 76);

  // Opened in another case than the delete below uses, so the refusal does not depend on how the
  // name is spelled.
  pc().openbinary("fonts\\A.TXT", 4);
  EXPECT_EQ(error_of([] { pc().deletefile("fonts\\a.txt"); }), 55);
  EXPECT_EQ(error_of([] { pc().deletefile("fonts\\*.*"); }), 55);
  EXPECT_TRUE(t.exists("fonts\\a.txt")) << "an open file among the matches stops the whole delete";
  pc().closefile(4);
  pc().deletefile("fonts\\a.txt");
  EXPECT_FALSE(t.exists("fonts\\a.txt"));
}

TEST(ByteFiles, StarDotStarAlsoDeletesNamesWithoutAnExtension) {
  TestDesk t;
  for (const char* name : {"d\\readme", "d\\read.me", "d\\a.fnt", "d\\other", "d\\sub\\c"}) t.write(name, "x");
  // Read as a plain pattern, the dot would have to be there and readme would stay. Here a closing
  // .* also accepts a name without a dot, while the part before it must still match, which spares
  // other.
  pc().deletefile("d\\read*.*");
  EXPECT_FALSE(t.exists("d\\readme"));
  EXPECT_FALSE(t.exists("d\\read.me"));
  EXPECT_TRUE(t.exists("d\\other"));
  pc().deletefile("d\\*.*");
  EXPECT_FALSE(t.exists("d\\a.fnt"));
  EXPECT_FALSE(t.exists("d\\other"));
  EXPECT_TRUE(t.exists("d\\sub\\c")) << "directories are not deleted";
  t.write("d\\plain", "x");
  EXPECT_EQ(error_of([] { pc().deletefile("d\\*.fnt"); }), 53) << "a named extension still has to match";
  EXPECT_TRUE(t.exists("d\\plain"));
}

// A font file that is missing is opened (and so created empty) and then deleted by its own
// name: the delete can never widen into a wildcard delete, since such a name cannot be opened.
TEST(ByteFiles, AnEmptyFontFileIsDeletedByItsOwnNameOnly) {
  TestDesk t;
  t.write("fonts\\a.fnt", "keep");
  EXPECT_EQ(error_of([] { pc().openbinary("fonts\\*.fnt", 1); }), 64);
  // Number 1 can be used again because the refused open did not take it.
  pc().openbinary("fonts\\b.fnt", 1);
  pc().closefile(1);
  pc().deletefile("fonts\\b.fnt");
  EXPECT_FALSE(t.exists("fonts\\b.fnt"));
  EXPECT_EQ(t.read("fonts\\a.fnt"), "keep");
}

// Refusals that only an ordinary user meets; root may write and delete anything.
TEST(ByteFiles, ReadOnlyFilesOpenForReadingAndUndeletableFilesAre75) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  TestDesk t;
  t.write("ro\\r.bin", "AB");
  chmod(t.host_path("ro\\r.bin").c_str(), 0444);
  // On the host, creating and deleting need write permission for the directory, not for the file.
  // The directory therefore loses it last, once r.bin is in place.
  chmod(t.host_path("ro").c_str(), 0555);
  pc().openbinary("ro\\r.bin", 1);
  EXPECT_EQ(pc().readbytes(1, 2), "AB");
  pc().closefile(1);
  // A refused delete is 75, whereas creating a file in the same directory is 70.
  EXPECT_EQ(error_of([] { pc().deletefile("ro\\r.bin"); }), 75);
  EXPECT_EQ(error_of([] { pc().openbinary("ro\\new.bin", 1); }), 70);
  // Write permission comes back before t goes out of scope, since files in a directory without it
  // cannot be removed.
  chmod(t.host_path("ro").c_str(), 0755);
}

}  // namespace
}  // namespace vesk::test
