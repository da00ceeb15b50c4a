#pragma once
// How the loaded network answers forces, as the mode budget settles it; the
// values of ElasticNetworkModel::loadResult.
enum LoadResult : int {
  LoadResultResponseMatrix = -2,  // the response matrix is in memory
  LoadResultModal = -3,           // responses are summed over the modes kept
  LoadResultCancelled = -10,      // the user declined to wait for the data
};
