#pragma once
// Where the normal modes of the molecule to open come from: the answer of the
// data source dialog, on which the open command branches.
namespace QZR {

enum DataMode : int {
  DataModePdbAnalysis = 1,
  DataModeElNemo = 2,
  DataModeSavedFiles = 3,
  DataModeCancel = 4,
  DataModeSortedText = 5,
};

}  // namespace QZR
