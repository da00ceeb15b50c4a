#pragma once
// A recorded stylus path that drives the simulated device.
//
// Text format, one sample a line:
//     time_seconds  x  y  z  buttons
// time from the opening of the device, non-decreasing; x y z in metres in
// device space; buttons the raw bits (1 and 4 are the stylus buttons).
// '#' starts a comment that runs to the end of the line; blank lines are
// ignored. A line that does not read as exactly these five numbers, or whose
// time lies before the previous sample's, is skipped with a console line
// naming its number. Between two samples the position is interpolated
// linearly and the buttons keep the earlier sample's value; before the first
// sample the first one holds, after the last one the last one.
#include <array>
#include <istream>
#include <string>
#include <vector>

namespace hdal {

struct TrajectorySample {
  double time = 0.0;
  std::array<double, 3> position{};
  int buttons = 0;
};

class Trajectory {
 public:
  // An unreadable file gives an empty trajectory (the device stays still)
  // and a console line.
  static Trajectory read(const std::string& path);
  // name is used in the console lines about skipped lines.
  static Trajectory parse(std::istream& in, const std::string& name);

  bool empty() const { return samples_.empty(); }
  const std::vector<TrajectorySample>& samples() const { return samples_; }

  // The stylus at a time in seconds; at rest at the origin when empty.
  TrajectorySample at(double time) const;

 private:
  std::vector<TrajectorySample> samples_;
};

}  // namespace hdal
