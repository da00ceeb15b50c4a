#pragma once
// Elastic network models made the way the view prepares a loaded structure:
// chains handed over, centred, node set-up sequence, springs built.
#include <memory>
#include <string>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "pdb_nodes.h"
#include "platform/ui/progress.h"

namespace testnet {

std::string dataFile(const std::string& name);

// Positions in angstrom; chains split where the chain identifier changes.
// The springs are built (buildConnectedList) unless springs is false.
std::unique_ptr<ElasticNetworkModel> makeNetwork(const std::vector<testdata::PdbNode>& nodes, float rcAngstrom,
                                                 bool springs = true);

std::unique_ptr<ElasticNetworkModel> makeNetwork(const std::string& pdbName, float rcAngstrom);

// Nodes at the given angstrom positions, chain A, B-factor 10.
std::vector<testdata::PdbNode> nodesAt(const std::vector<std::vector<double>>& positions);

// Hessian and modes, stepping the given bar; false when a step refused.
bool analyse(ElasticNetworkModel& model, ui::Progress& bar = ui::progress());

}  // namespace testnet
