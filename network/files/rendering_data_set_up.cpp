/*
 * Prepares the network's distances, nodes, springs and bounds in turn, stopping when a step fails.
 */
#include "network/model/elastic_network_model.h"

bool ElasticNetworkModel::setRenderingDataUp() {
  calcDistances();
  if (!generateRenderingBB()) return false;
  buildLightAtomList();
  if (!buildConnectedList()) return false;
  calcMinMax();
  return true;
}
