#include <boost/algorithm/string/trim.hpp>

#include "molecule/pdb_line.h"
#include "network/model/elastic_network_model.h"

std::string ElasticNetworkModel::getPDB_Code() const {
  // The ID code sits in columns 63-66 of a HEADER line; any other first line
  // has none.
  constexpr std::size_t kCodeColumn = 63;
  constexpr std::size_t kCodeLength = 66;
  if (pdbLines.empty() || !pdb::isHeaderRecord(pdbLines.front()) || pdbLines.front().size() < kCodeColumn) return {};
  return boost::algorithm::trim_copy(pdbLines.front().substr(kCodeColumn - 1, kCodeLength));
}
