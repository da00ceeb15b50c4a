/*
 * Checks how the base name of the two stored network files is cut from the PDB code or the PDB
 * file's path, and how that code is read from a file's first line. The stem is tested first as a
 * free function, then through a model, where setFileNames joins it to a folder and adds the .hdv
 * and .ppy endings. The code itself comes out of the lines handed to addLineInfo.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "network/files/data_file_names.h"
#include "network/model/elastic_network_model.h"

namespace {

TEST(DataFileNames, CodesAreCutToSafeCharacters) {
  struct Case {
    std::string code;
    std::string path;
    std::string stem;
  } cases[] = {
      {"1UBI", "/data/1ubi.pdb", "1UBI"},
      {"../x", "/data/a.pdb", "x"},                  // cannot leave the folder
      {"/etc/passwd", "", "etcpasswd"},
      {"9.58", "", "958"},                           // columns 63 on of a C-alpha-only file
      {"a b\tc\\d:e*?", "", "abcde"},
      {"caf\xc3\xa9-2_x", "", "caf-2_x"},            // bytes beyond ASCII go
      {std::string(40, 'K'), "", std::string(32, 'K')},
      {"", "/data/3mht.pdb", "3mht"},                // no code: the PDB file's base name
      {"   ", "../../weird name!.pdb", "weirdname"},
      {"..", "/data/...pdb", "network"},             // nothing left of either
      {"", "", "network"},
  };
  for (const Case& c : cases) EXPECT_EQ(network::dataFileStem(c.code, c.path), c.stem) << c.code << " / " << c.path;
}

TEST(DataFileNames, PairIsJoinedToTheFolder) {
  ElasticNetworkModel model;
  model.enterPDBName("../1CRN");
  model.setFileNames("/tmp/results");
  EXPECT_EQ(model.eigenDataFileName, "/tmp/results/1CRN.hdv");
  EXPECT_EQ(model.ppMatrixFileName, "/tmp/results/1CRN.ppy");

  // The stem now comes from the path's base name without its extension, and the folder's own
  // trailing slash is not doubled.
  model.enterPDBName("");
  model.setPdbFileName("/home/u/structures/3MHT.pdb");
  model.setFileNames("/tmp/results/");
  EXPECT_EQ(model.eigenDataFileName, "/tmp/results/3MHT.hdv");
  model.setFileNames("");
  EXPECT_EQ(model.ppMatrixFileName, "3MHT.ppy");
}

TEST(PdbCode, ReadFromColumn63OfAHeaderLineOnly) {
  struct Case {
    std::string firstLine;
    std::string code;
  } cases[] = {
      {"HEADER    PLANT PROTEIN                           30-APR-81   1CRN              ", "1CRN"},
      {"HEADER    PLANT PROTEIN                           30-APR-81   1CRN\r", "1CRN"},
      {"HEADER    PLANT PROTEIN                           30-APR-81   XXXX  ", "XXXX"},
      {std::string(62, ' '), ""},
      {"HEADER" + std::string(56, ' ') + "B", "B"},
      // A file without a header starts with a record of its body.
      {std::string(62, 'A') + "B", ""},
      {"ATOM      1  N   SER A   1      14.164  34.101  20.016  1.00 59.00           N", ""},
      {"HELIX", ""},
  };
  // Column 63 is index 62: "HEADER" and 56 blanks fill indices 0 to 61, so the "B" after them is
  // the code, while a line of 62 characters ends just short of it.
  for (const Case& c : cases) {
    ElasticNetworkModel model;
    model.addLineInfo(c.firstLine);
    // A second line must leave the code alone, whether the first one gave a code or not.
    model.addLineInfo("ATOM");
    EXPECT_EQ(model.getPDB_Code(), c.code) << c.firstLine;
  }
  EXPECT_EQ(ElasticNetworkModel().getPDB_Code(), "");
}

}  // namespace
