/*
 * Checks the loader for files holding a line of eigenvalues followed by one eigenvector per line.
 * The calls build on each other: openStream() opens the file, openFile() reads the eigenvalue
 * line, and each inputAmountToRead() carries on from where the last one stopped. Unreadable pieces
 * are skipped and reported on the console, which the tests capture and count.
 */
#include "molecule/standard_file_loader.h"
#include "tests/support/console_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Vectors = std::vector<std::vector<double>>;

std::string writeFile(const std::string& name, const std::string& content) {
  const std::string path = testing::TempDir() + name;
  // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
  // statement, so the file is complete before a loader opens it.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

int occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++count;
  return count;
}

const char* const kNotAFloat = "The String* is not formatted as a float.";

TEST(StandardFileLoader, EigenvalueLineReportsEveryEmptyPiece) {
  struct Case {
    std::string firstLine;
    std::vector<double> values;
    int reports;
  };
  // Lines are cut at single blanks, so a trailing blank leaves one empty piece and a double blank
  // another: "1.5  2.5 " gives two reports. Here the last piece is read as well, unlike in the
  // eigenvector lines.
  for (const Case& c : {Case{"1.5 2.5 ", {1.5, 2.5}, 1}, Case{"1.5  2.5 ", {1.5, 2.5}, 2},
                        Case{"1.5 x 2.5", {1.5, 2.5}, 1}}) {
    StandardFileLoader loader;
    ASSERT_TRUE(loader.openStream(writeFile("values.txt", c.firstLine + "\n")));
    testconsole::capture();
    loader.openFile();
    const std::string out = testconsole::captured();
    EXPECT_EQ(loader.getEigenVals(), c.values) << c.firstLine;
    EXPECT_EQ(occurrences(out, kNotAFloat), c.reports) << c.firstLine;
    EXPECT_EQ(occurrences(out, "error found when reading an eigen value i: "), c.reports);
  }
}

TEST(StandardFileLoader, VectorsSkipEmptyLinesAndDropTheLastPiece) {
  StandardFileLoader loader;
  ASSERT_TRUE(loader.openStream(
      writeFile("vectors.txt", "9 \n1 2 3 \n\n\n4 5 6\n7 x 9 \n10 11 12 \n")));
  loader.openFile();
  // Capturing starts after openFile(), because the trailing blank of "9 " causes a report of its
  // own that would spoil the count.
  testconsole::capture();
  EXPECT_EQ(loader.inputAmountToRead(3, 99), 3);
  const std::string out = testconsole::captured();
  // Without its trailing blank the second line loses its last number; the
  // unreadable piece of the third is reported with its row and index.
  EXPECT_EQ(loader.getEigenVectors(), (Vectors{{1, 2, 3}, {4, 5}, {7, 9}}));
  // Rows are counted from 1 and pieces from 0, and the empty lines are not counted: "7 x 9 " is
  // row 3 and its x is piece 1.
  EXPECT_NE(out.find("error found when reading an eigen vector I: 3 j: 1\n"), std::string::npos);
  EXPECT_EQ(occurrences(out, kNotAFloat), 1);
}

TEST(StandardFileLoader, ZeroRowsReadsNothingAndLaterCallsGoOn) {
  StandardFileLoader loader;
  ASSERT_TRUE(loader.openStream(writeFile("rows.txt", "1 \n1 2 \n3 4 \n")));
  loader.openFile();
  EXPECT_EQ(loader.inputAmountToRead(0, 0), 0);
  EXPECT_TRUE(loader.getEigenVectors().empty());
  // Each call appends to the vectors already read rather than replacing them.
  EXPECT_EQ(loader.inputAmountToRead(1, 0), 1);
  EXPECT_EQ(loader.inputAmountToRead(1, 0), 1);
  EXPECT_EQ(loader.getEigenVectors(), (Vectors{{1, 2}, {3, 4}}));
}

TEST(StandardFileLoader, StopsAtTheEndOfTheFileAndSaysHowManyItGot) {
  // The last row must be read whether or not a line end follows it.
  for (const std::string& ending : {std::string("\n"), std::string("")}) {
    StandardFileLoader loader;
    ASSERT_TRUE(loader.openStream(writeFile("short.txt", "1 2 \n1 2 \n\n3 4 " + ending)));
    loader.openFile();
    testconsole::capture();
    // Five rows are asked for and two exist, so the return value is the number really read, the
    // empty line not included.
    EXPECT_EQ(loader.inputAmountToRead(5, 0), 2);
    const std::string out = testconsole::captured();
    EXPECT_EQ(loader.getEigenVectors(), (Vectors{{1, 2}, {3, 4}}));
    EXPECT_NE(out.find("after 2 of 5 eigenvectors"), std::string::npos) << out;
  }
}

TEST(StandardFileLoader, WindowsLineEndingsAreNotPartOfTheNumbers) {
  StandardFileLoader loader;
  // The second line holds only a carriage return and must pass as empty, or it would take the
  // place of the one row asked for.
  ASSERT_TRUE(loader.openStream(writeFile("crlf.txt", "1.5 2.5\r\n\r\n1 2 \r\n")));
  loader.openFile();
  EXPECT_EQ(loader.getEigenVals(), (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(loader.inputAmountToRead(1, 0), 1);
  EXPECT_EQ(loader.getEigenVectors(), (Vectors{{1, 2}}));
}

TEST(StandardFileLoader, WithoutAnOpenStreamNothingIsRead) {
  StandardFileLoader loader;
  EXPECT_FALSE(loader.openStream(testing::TempDir() + "no/such/file.txt"));
  // After a failed open the later calls are still allowed and leave everything empty.
  loader.openFile();
  EXPECT_EQ(loader.inputAmountToRead(3, 0), 0);
  EXPECT_TRUE(loader.getEigenVals().empty());
  EXPECT_TRUE(loader.getEigenVectors().empty());
  EXPECT_EQ(loader.getThreeN(), 0);
}

}  // namespace
