/*
 * Stores what a reader has parsed in the model's members. Arguments arrive by value and are moved
 * in, so a caller that hands over a temporary causes no deep copy. The chains are held in two
 * forms, grouped by chain and as one flat node list, and later steps read both.
 */
#include <utility>

#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

void ElasticNetworkModel::addLineInfo(std::string line) { pdbLines.push_back(std::move(line)); }
void ElasticNetworkModel::savePdBHeaderLine(std::string line) { headerLines.push_back(std::move(line)); }
void ElasticNetworkModel::enterPDBName(std::string code) { pdbName = std::move(code); }
void ElasticNetworkModel::set_NMR_Exp(bool isNmr) { nmrExperiment = isNmr; }

void ElasticNetworkModel::set_X_RAY_Temperature(float kelvin) {
  temperature = kelvin;
  console::line() << "temperature set to: " << kelvin;
}

// The flat list follows chain order: starting from an empty list, chains of 3 and 2 nodes take
// indices 0 to 2 and 3 to 4.
void ElasticNetworkModel::recieveChainList(std::vector<std::vector<XRKBackboneData>> chains) {
  chainList = std::move(chains);
  // Reads the member, because the parameter has been moved from by now.
  for (const std::vector<XRKBackboneData>& chain : chainList)
    backboneList.insert(backboneList.end(), chain.begin(), chain.end());
  console::line() << "total number of coords: " << backboneList.size();
}

void ElasticNetworkModel::subtractVectorFromLocalPosition(Vector3d centre) {
  for (XRKBackboneData& node : backboneList) node.position = node.position - centre;
}

void ElasticNetworkModel::insertPureCoordList(std::vector<Vector3d> coordinates) {
  pureCoordList = std::move(coordinates);
}

void ElasticNetworkModel::setTotalAmountOfAtoms(int lines) { totalAmountOfAtoms = lines; }
void ElasticNetworkModel::insertChainIDs(std::vector<std::string> ids) { chainIDs = std::move(ids); }
void ElasticNetworkModel::insertResidueList(std::vector<std::string> names) { residueList = std::move(names); }
void ElasticNetworkModel::insertseqNumList(std::vector<std::string> numbers) { seqNumList = std::move(numbers); }
void ElasticNetworkModel::setPPMatrix(bool available) { ppMatrixAvailable = available; }
