/*
 * Forwards each call to the process-wide Layer, its servo loop or its simulated Falcon, so what
 * one test sets stays in place for the next until reset() is called.
 */
#include "platform/hdal/simulated_device.h"

#include "platform/hdal/layer.h"

namespace hdal::sim {
namespace {

Layer& layer() { return Layer::instance(); }

}  // namespace

void useBackend(Backend backend) { layer().overrideBackend(backend); }
void reset() { layer().reset(); }
void setManualStepping(bool manual) { layer().loop().setManualStepping(manual); }
bool step() { return layer().loop().step(); }
std::uint64_t tickCount() { return layer().loop().ticks(); }
void setToolPosition(double x, double y, double z) { layer().falcon().holdPosition({x, y, z}); }
void setButtons(int buttons) { layer().falcon().holdButtons(buttons); }
// An unreadable file yields an empty trajectory, which leaves the stylus where it was.
void loadTrajectory(const std::string& path) { layer().falcon().followTrajectory(Trajectory::read(path)); }
Force lastForce() { return layer().falcon().force(); }
std::vector<Force> forceLog() { return layer().falcon().forceLog(); }

}  // namespace hdal::sim
