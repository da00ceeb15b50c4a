#pragma once
// Reads normal modes given as text: the eigenvalues on the first line and one
// eigenvector per further non-empty line, every number followed by one blank,
// in the user's regional number format.
#include <fstream>
#include <string>
#include <vector>

class StandardFileLoader {
 public:
  StandardFileLoader();
  ~StandardFileLoader();
  StandardFileLoader(const StandardFileLoader&) = delete;
  StandardFileLoader& operator=(const StandardFileLoader&) = delete;

  // True when the file could be opened.
  bool openStream(const std::string& path);
  void closeStream();
  // Reads the eigenvalue line; does nothing when no stream is open.
  void openFile();
  // Reads up to n further non-empty lines as eigenvectors (m is not used) and
  // returns how many it got: fewer than n when the file ends first.
  int inputAmountToRead(int n, int m);

  std::vector<double> getEigenVals() const;
  std::vector<std::vector<double>> getEigenVectors() const;
  int getThreeN() const;

 private:
  bool readLine(std::string& line);

  int threeN;
  std::vector<double> eigenValues;
  std::vector<std::vector<double>> eigenVectors;
  std::ifstream inputStream;
};
